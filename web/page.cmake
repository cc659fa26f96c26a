# The page: twinplay.js, .wasm and .data (the fonts) beside index.html in build-web/page.
set(page_dir ${PROJECT_BINARY_DIR}/page)
set(fonts /usr/share/fonts/truetype/dejavu)
# The fonts cut to the characters the app shows, at the paths the desktop reads them from
# (by the Debian Python, which has fontTools).
set(font_names DejaVuSans.ttf DejaVuSans-Bold.ttf)
set(cut_dir ${PROJECT_BINARY_DIR}/fonts)
file(GLOB_RECURSE font_users CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
list(TRANSFORM font_names PREPEND ${cut_dir}/ OUTPUT_VARIABLE cut_fonts)
list(TRANSFORM font_names PREPEND ${fonts}/ OUTPUT_VARIABLE full_fonts)
add_custom_command(OUTPUT ${cut_fonts}
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/web/subset_fonts.py ${PROJECT_SOURCE_DIR}/src ${cut_dir} ${full_fonts}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/subset_fonts.py ${full_fonts} ${font_users}
  COMMENT "Cutting the fonts to the app's characters")
add_custom_target(twinplay_fonts DEPENDS ${cut_fonts})
add_dependencies(twinplay twinplay_fonts)
set_target_properties(twinplay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page_dir} SUFFIX ".js")
target_link_options(twinplay PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_twinplay_report,_twinplay_probe_element,_twinplay_probe_maze,_twinplay_probe_tower,_twinplay_canvas_exposed
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall
  "--pre-js=${PROJECT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${cut_dir}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${cut_dir}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
set_property(TARGET twinplay APPEND PROPERTY LINK_DEPENDS ${cut_fonts})
set_property(TARGET twinplay APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js)
add_custom_target(twinplay_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html ${page_dir}/index.html
  DEPENDS twinplay)
