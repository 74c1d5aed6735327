# The browser build: emscripten, with the libraries of scripts/web-prefix in
# VOXA_WEB_PREFIX. It gives the targets the rest of the build links by the names the
# desktop's packages give them, so the layers' own lists stay the same.
if(NOT VOXA_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs VOXA_WEB_PREFIX (scripts/web sets it)")
endif()
# Our prefix first: emscripten's own sysroot has an SDL2 package that would fetch its
# port from the internet.
list(PREPEND CMAKE_PREFIX_PATH ${VOXA_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${VOXA_WEB_PREFIX})
foreach(package SDL2 SDL2_ttf SDL2_mixer freetype)
  find_package(${package} REQUIRED CONFIG PATHS ${VOXA_WEB_PREFIX}/lib/cmake NO_DEFAULT_PATH)
endforeach()
find_package(Threads)
find_package(harfbuzz REQUIRED CONFIG PATHS ${VOXA_WEB_PREFIX}/lib/cmake NO_DEFAULT_PATH)

function(voxa_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARGN)
    set_target_properties(${name} PROPERTIES ${ARGN})
  endif()
endfunction()

# Header-only libraries, copied into the prefix from the machine's packages.
voxa_web_target(nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES ${VOXA_WEB_PREFIX}/include)
voxa_web_target(glm::glm INTERFACE_INCLUDE_DIRECTORIES ${VOXA_WEB_PREFIX}/include)
set(STB_INCLUDE_DIR ${VOXA_WEB_PREFIX}/include/stb)

voxa_web_target(PkgConfig::SQLITE3
  INTERFACE_INCLUDE_DIRECTORIES ${VOXA_WEB_PREFIX}/include
  INTERFACE_LINK_LIBRARIES ${VOXA_WEB_PREFIX}/lib/libsqlite3.a)
voxa_web_target(PkgConfig::SDL2TTF INTERFACE_LINK_LIBRARIES "SDL2_ttf::SDL2_ttf-static;harfbuzz::harfbuzz;freetype")
voxa_web_target(PkgConfig::SDL2MIXER INTERFACE_LINK_LIBRARIES SDL2_mixer::SDL2_mixer-static)
# The browser fetches with its own fetch (engine/net/web) and finds fonts in the
# preloaded data: no libcurl, no fontconfig.
voxa_web_target(PkgConfig::CURL)
voxa_web_target(PkgConfig::FONTCONFIG)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()

# The browser's shell and everything it loads: the page, the code and the data package.
set(VOXA_WEB_FLAGS -fexceptions)
add_compile_options(-fexceptions)
