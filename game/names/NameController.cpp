/*
 * Keeps a fixed table of handles and a shuffled pool copied from it, and deals each race's names
 * off the front of the pool. Dealing shrinks the pool, and once it cannot fill a race it is
 * rebuilt from the whole table. Init need not be called first, because an empty pool triggers the
 * same rebuild. The order comes from a generator shared by the whole class, so a seed has to be
 * set before the pool is built to affect that pool.
 */
#include "game/names/NameController.h"

#include "engine/reflection/TypeBuilder.h"

namespace Game {

namespace {
// 292 handles, two of them twice.
const char* const Names[NameController::NameCount] = {
    "Tomoa",       "Wren833",     "Dinozz721",   "Slyex",       "Opalrun",     "Miroka354",    "Zedzz",
    "Korman",      "Opalix669",   "Lyrao506",    "Dinoka726",   "Miroka",      "Velaster",     "Junoito473",
    "Opalzz",      "Wrendash224", "Orbika720",   "Xenobo",      "Brixdash850", "Vexa598",      "Dinoix",
    "Korix",       "Kora651",     "Boltzz",      "Sukiex",      "Rookra",      "junoa704!",    "Orbidash39",
    "Brixra523",   "Wrena993",    "Miroa347",    "Lyraex",      "Rufoix652",   "Pagoster",     "Xenoo598",
    "Fynra",       "Junobo",      "Teko",        "Rookix780",   "Kip_kid479",  "Junoex",       "Wrenra",
    "Mirofox",     "Wubzbo",      "Tomoly",      "Miroix332",   "Boltman656",  "Pagoa484",     "Boltman395",
    "Orbi_kid666", "Moxiix",      "Yuki_kid286", "Wrenzz",      "Junoo!",      "Lyraex494",    "Lumoito667",
    "Lyraa755",    "Rookex7",     "Nexafox",     "Orbika",      "Sly",         "Jaxrun549",    "Brixly324",
    "Sukidash164", "Brixra 137",  "Opal_kid875", "Cleodash643", "Vexra",       "Lumoex",       "Rufoly",
    "Tomopop",     "Opalbo",      "Wubzra156",   "Quillka235",  "Dashrun922",  "Yukia259",     "Xenora771",
    "Kipman",      "Brixo70",     "Nexa_kid83",  "Juno_kid",    "Opaldash",    "Dash_k id201", "Miroman934",
    "Pixbo950",    "Wreno647",    "Boltzz144",   "Sukira",      "Ivodash178",  "Opalster",     "Pixman582",
    "Sukily",      "Huxka",       "Slyito527",   "Opalito737",  "Xeno699",     "Pixa409",      "Moxiex745",
    "Slyrun",      "Nexaa",       "Korman",      "Orbida sh",   "Kipbo",       "Wubzex417",    "Nexaito",
    "Orbily",      "Kipzz686",    "Korito",      "jaxra",       "Ivoex!",      "Orbifox",      "Veladash573",
    "Pagobo177",   "Wreno",       "lyrapop",     "Lyrao901",    "Lyrafox675",  "Zippop432",    "Ullirun",
    "Veladash!",   "Cleorun",     "Zedra65",     "Wrenfox",     "Vexrun",      "Wubzo390",     "dashzz",
    "Korex29",     "Brixster",    "Slyex307",    "Niloman768",  "Lumoster616", "Pago_kid440",  "Rookrun",
    "Boltix",      "Niloka999",   "Galebo",      "Huxpop821",   "sukily89",    "Tomozz85",     "Jaxdash",
    "tavofox383",  "Fynster",     "Xenora",      "Opalix805",   "Kora674",     "Kiprun922",    "Quillex",
    "Lyrazz!",     "Miroito",     "Moxister",    "Huxex",       "Ivoo929",     "Yuki",         "Lyrara",
    "Rufora711",   "Orbika220",   "Orbily!",     "Slyster256",  "Yukiex153",   "Zippop189",    "Galeman328",
    "Pixpop",      "Quillly",     "Lyraito982",  "Dinofox",     "Korzz873",    "opalito",      "Jaxito",
    "Lumoito",     "Junodash369", "Tavoix681",   "Boltman20",   "Galedash76",  "dash403",      "Junoly617",
    "Huxster",     "Mirora",      "Vexix271",    "Opally",      "Niloman490",  "Huxzz",        "Dashix",
    "Orbibo652",   "Tavoka241",   "Vex",         "Brixfox577",  "Cleo173",     "Quillo845",    "Ivo484",
    "korka261",    "Orbiito898",  "Velaa731",    "Cleoa",       "Fynly",       "Nexaman",      "Dino",
    "Vela",        "Zipix252",    "Ulliix",      "Pixly4",      "Mirofox",     "Zippop",       "Moxi",
    "Vexly",       "Zedster",     "Rufoix",      "Xenozz",      "Pagoo367",    "quillra576",   "Slya59",
    "Sukiito",     "Galeix",      "Jaxster",     "Rufora",      "Cleozz",      "Wrenka666",    "Pix_kid739",
    "Brixa998",    "Korito255",   "Ivo_kid931",  "Sukirun",     "Ivora984",    "Dashdash566",  "Rufora410",
    "Vexpop901",   "Miroda sh",   "Orbia",       "junoly",      "Opalster12",  "Jaxix",        "Ullister",
    "Dinobo",      "Dashra",      "Ivo_kid",     "Quillman",    "Yukima n565", "Wrenrun",      "Miropop",
    "Brixfox",     "Kip_ki d782", "Quillex147",  "Ivo",         "Nexaman474",  "Rufoito73",    "Pixo42",
    "Xenodash",    "Fynix7 32",   "Jaxex!",      "Cleoo903",    "dinopop225",  "Tomorun675",   "Pagoex",
    "Rookdash",    "Rookix",      "Tekoka",      "Rufobo 976",  "Niloix",      "Zedbo!",       "Cleozz523",
    "Ivoster56",   "Sukipop947",  "Orbiman",     "Galeito61",   "Pagoix169",   "Tomora",       "Cleoex",
    "Tavorun",     "Wrendash",    "Lyraito",     "Pixdash",     "Boltster401", "Lyraster77",   "Slyka",
    "Sly_kid",     "Tekoly930",   "Sukibo",      "Nexazz501",   "Slyex782",    "Opalzz456",    "Wubzrun267",
    "Huxa",        "Niloa",       "Ullidash",    "wubzzz375",   "Pixix",       "Pago_kid",     "Cleopop",
    "Miroa696",    "Quillman505", "slyzz!",      "Wubzrun",     "Zedix549",
};
}  // namespace

NameController::NameController() {
    // NameCount has to match the number of entries in the table. With more entries the array would
    // not compile; with fewer, the tail would hold null pointers, from which a std::string must
    // not be built.
    for (int i = 0; i < NameCount; ++i) _nameList[i] = Names[i];
}

void NameController::Init() {
    // Replaces the pool instead of adding to it, so undealt names are not doubled. It copies table
    // entries, not distinct names: a handle listed twice can be dealt twice from one pool. A name
    // from the latest race can also return right after a rebuild.
    _nameAvailable.assign(_nameList.begin(), _nameList.end());
    // Shuffles the pool alone; _nameList keeps the table's order.
    Shuffle(_nameAvailable);
}

std::vector<std::string> NameController::GetEnemyNames() {
    // True with nine names or fewer, which is too few for a race. A full pool of 292 serves 29
    // races and leaves 2 names; the 30th call drops those 2 and starts from a new shuffle. The
    // copy below relies on this, and on NameCount being at least NamesPerRace, to stay within the
    // vector.
    if (_nameAvailable.size() <= NamesPerRace - 1) Init();
    // The pool is already in random order, so taking the first ten is a random draw.
    std::vector<std::string> names(_nameAvailable.begin(), _nameAvailable.begin() + NamesPerRace);
    // Removes exactly the range just copied; if the two ranges differed, names would repeat or be
    // lost. The names are copied out first, so the result does not depend on the pool afterwards.
    _nameAvailable.erase(_nameAvailable.begin(), _nameAvailable.begin() + NamesPerRace);
    return names;
}

void NameController::RegisterType(Engine::TypeRegistry& registry) {
    // A second registration of the same type is a no-op.
    if (registry.Of<NameController>()) return;
    auto type = registry.Class<NameController>("NameController").Component();
    type.AddableComponent();
}

}  // namespace Game
