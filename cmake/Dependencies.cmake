# Every library the engine stands on, gathered in one interface target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(SK_PC REQUIRED IMPORTED_TARGET
  liblzma sdl2 SDL2_mixer egl glesv2 librsvg-2.0 pangocairo cairo box2d polyclipping)

add_library(sk_deps INTERFACE)
target_link_libraries(sk_deps INTERFACE
  SQLite::SQLite3 OpenSSL::Crypto CURL::libcurl nlohmann_json::nlohmann_json fmt::fmt
  PkgConfig::SK_PC Threads::Threads ${CMAKE_DL_LIBS})

# Libraries only the game's own code uses, linked where that code is.
pkg_check_modules(SK_PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
add_library(sk_game_deps INTERFACE)
target_link_libraries(sk_game_deps INTERFACE PkgConfig::SK_PLIST)
