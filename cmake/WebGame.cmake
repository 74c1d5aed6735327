# The browser game: app.js, app.wasm and app.data (the assets and the cut-down fonts)
# beside our own page, in the build folder's web/ directory.
set(VOXA_WEB_OUT ${CMAKE_BINARY_DIR}/web)
file(MAKE_DIRECTORY ${VOXA_WEB_OUT})

# The fonts, cut down to the characters of the shipped texts.
file(GLOB_RECURSE VOXA_TEXT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/cfg/*.txt
  ${CMAKE_SOURCE_DIR}/assets/UI/*.json)
set(VOXA_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts)
set(VOXA_WEB_FONTS_STAMP ${CMAKE_BINARY_DIR}/web-fonts.stamp)
add_custom_command(OUTPUT ${VOXA_WEB_FONTS_STAMP}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-fonts ${CMAKE_SOURCE_DIR}/assets ${VOXA_WEB_FONTS}
  COMMAND ${CMAKE_COMMAND} -E touch ${VOXA_WEB_FONTS_STAMP}
  DEPENDS ${VOXA_TEXT_FILES} ${CMAKE_SOURCE_DIR}/scripts/web-fonts
  COMMENT "Cutting the fonts down to the game's characters")
add_custom_target(voxa_web_fonts DEPENDS ${VOXA_WEB_FONTS_STAMP})

file(GLOB_RECURSE VOXA_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_executable(voxa3d ${CMAKE_SOURCE_DIR}/app/web/WebMain.cpp ${CMAKE_SOURCE_DIR}/app/web/WebProbe.cpp ${CMAKE_SOURCE_DIR}/app/DesktopShell.cpp)
add_dependencies(voxa3d voxa_web_fonts)
target_link_libraries(voxa3d PRIVATE voxa_app_wiring voxa_render SDL2::SDL2 voxa_warnings)
target_compile_definitions(voxa3d PRIVATE VOXA_PACKAGE_NAME="com.voxa3d.puzzle" VOXA_HOST_OS_VERSION=34)
set_target_properties(voxa3d PROPERTIES OUTPUT_NAME app SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${VOXA_WEB_OUT}
  LINK_DEPENDS "${VOXA_ASSET_FILES};${VOXA_WEB_FONTS_STAMP}")
target_link_options(voxa3d PRIVATE
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3 -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=128MB
  -sFETCH -lidbfs.js -fexceptions -sFORCE_FILESYSTEM
  "-sEXPORTED_FUNCTIONS=_main,_voxa_web_start,_voxa_web_synced,_voxa_web_hidden,_voxa_web_shown,_voxa_web_state,_voxa_web_tile_point,_voxa_web_object_point,_voxa_web_frame_cost,_voxa_web_hit"
  "-sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library_funcs.json"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # The browser's host reports a recent system, which draws the tiles from skins3/:
  # the older skins/ pictures stay out of the download.
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/skins"
  "SHELL:--preload-file ${VOXA_WEB_FONTS}@/fonts")
add_custom_command(TARGET voxa3d POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/app/web/index.html ${VOXA_WEB_OUT}/index.html)
