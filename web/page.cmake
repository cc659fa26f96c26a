# The page in build-web/page: index.html, twinplay.js, .wasm and .data (the fonts) under
# names that carry their content's hash, the service worker, the manifest and its icons,
# each with its compressed forms beside it (finish_page.mjs). The linker writes to
# build-web/linked.
set(page_dir ${PROJECT_BINARY_DIR}/page)
set(linked_dir ${PROJECT_BINARY_DIR}/linked)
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
set_target_properties(twinplay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${linked_dir} SUFFIX ".js")
# The command line runs once, before the first frame, and is most of what its option parser
# brings in: built for size (14 KB less brotli).
target_compile_options(twinplay PRIVATE -Oz)
target_link_options(twinplay PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_twinplay_report,_twinplay_probe_element,_twinplay_probe_maze,_twinplay_probe_tower,_twinplay_canvas_exposed
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall
  "--pre-js=${PROJECT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${cut_dir}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${cut_dir}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
set_property(TARGET twinplay APPEND PROPERTY LINK_DEPENDS ${cut_fonts})
set_property(TARGET twinplay APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js)
set(page_sources index.html sw.js manifest.webmanifest finish_page.mjs)
list(TRANSFORM page_sources PREPEND ${PROJECT_SOURCE_DIR}/web/)
find_program(TWINPLAY_NODE node REQUIRED)
find_program(TWINPLAY_RSVG rsvg-convert REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/page.stamp
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          ${TWINPLAY_NODE} ${PROJECT_SOURCE_DIR}/web/finish_page.mjs ${linked_dir} ${page_dir} ${PROJECT_SOURCE_DIR}/web
          ${PROJECT_SOURCE_DIR}/data/icons/twinplay.svg
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/page.stamp
  DEPENDS twinplay ${page_sources} ${PROJECT_SOURCE_DIR}/data/icons/twinplay.svg
  COMMENT "Naming the page's files by their content, drawing its icons, compressing")
add_custom_target(twinplay_page ALL DEPENDS ${PROJECT_BINARY_DIR}/page.stamp)
