/*
 * Holds the compile-time names and versions of the maker's analytics client; nothing here runs.
 * The two reserved lists are fixed arrays of string views, a shape that fits the span taken by
 * StringHarmonization::RenameForbiddenKeysFor, which moves a clashing parameter to "custom_" plus
 * its name. The comparison there is exact, case included: "user_id" clashes while "User_Id" does
 * not. The views point to string literals, which last as long as the program, so they can be kept
 * or passed around freely.
 */
#pragma once
#include <array>
#include <string_view>

namespace Zarvex::Zarlytics {

// Attribute names and store keys of the maker's analytics client.
struct Keys {
    // The one name here in mixed case. Neither reserved list contains it, so it plays no part in
    // the renaming of parameters.
    static constexpr const char* USER_PROPS_KEY = "GoogleZarlyticsUserProps";
    static constexpr const char* TRIMMED_ATTRIBUTES = "trimmed_attributes";
    // Spelled out a second time in EVENT_RESERVED_KEYS. Change both together, or a sender's event
    // parameter could take the new name without being renamed.
    static constexpr const char* BATCH_ID = "batch_id";
    // Reserved for events only, like "batch_id": the list for user properties has neither, so
    // checking a property against that list leaves such a name as it is.
    static constexpr const char* BATCH_RETRIES = "batch_retries";
    // Stands in both reserved lists as a separate literal, so a new spelling has to be made in
    // three places. Checked against either list, a sender's "user_id" ends up as "custom_user_id".
    static constexpr const char* USER_ID = "user_id";

    // The ads package's version, reported with every message; the ads layer sits above this one,
    // so its own constant cannot be read from here.
    static constexpr const char* ADS_MANAGER_VERSION = "6.1.0";

    // Parameters named like these are carried as "custom_" + name.
    static constexpr std::array<std::string_view, 19> EVENT_RESERVED_KEYS = {"name",
                                                                             "value",
                                                                             "app_slug",
                                                                             "entity_id",
                                                                             "platform",
                                                                             "user_id",
                                                                             "idfa",
                                                                             "session_id",
                                                                             "session_number",
                                                                             "app_version",
                                                                             "zarvex_device_id",
                                                                             "batch_id",
                                                                             "app_build",
                                                                             "analytics_center_version",
                                                                             "zarlytics_version",
                                                                             "batch_retries",
                                                                             "queue_retries",
                                                                             "ads_manager_version",
                                                                             "zarlogin_auth_id"};

    // Differs from the event list in both directions: "country" is reserved only here,
    // "session_id" only there, so a name added to one is not covered by the other. The size is
    // part of the type. A 29th name does not compile until the 28 is raised, while removing a name
    // without lowering it leaves an empty view at the end, which would match an empty key.
    static constexpr std::array<std::string_view, 28> USER_PROP_RESERVED_KEYS = {"user_id",
                                                                                 "idfa",
                                                                                 "idfv",
                                                                                 "app_slug",
                                                                                 "entity_id",
                                                                                 "platform",
                                                                                 "country",
                                                                                 "country_code",
                                                                                 "continent",
                                                                                 "region",
                                                                                 "city",
                                                                                 "nb_sessions",
                                                                                 "total_play_time",
                                                                                 "last_session_date",
                                                                                 "install_date",
                                                                                 "install_version",
                                                                                 "install_build",
                                                                                 "client_ts",
                                                                                 "device_model",
                                                                                 "app_version",
                                                                                 "os_version",
                                                                                 "app_build",
                                                                                 "analytics_center_version",
                                                                                 "zarlytics_version",
                                                                                 "ads_manager_version",
                                                                                 "installer_name",
                                                                                 "zarlogin_auth_id",
                                                                                 "install_mode"};
};

// The client's package version.
struct ZarlyticsProviderVersion {
    // Separate from ADS_MANAGER_VERSION: this text follows the client's own package, the other
    // follows the ads package, and raising one does not touch the other.
    static constexpr const char* Version = "4.4.2";
};

}  // namespace Zarvex::Zarlytics
