# Outside libraries, all from Debian 12 packages (scripts/setup.sh installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_library(CRYPT_LIBRARY crypt REQUIRED)
find_path(STB_INCLUDE_DIR stb_truetype.h PATHS /usr/include/stb REQUIRED)

add_library(travor_deps INTERFACE)
target_include_directories(travor_deps INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(travor_deps INTERFACE
  Threads::Threads SQLite::SQLite3 CURL::libcurl OpenSSL::SSL OpenSSL::Crypto
  nlohmann_json::nlohmann_json SDL2::SDL2 glm::glm PkgConfig::EPOXY ${CRYPT_LIBRARY})
