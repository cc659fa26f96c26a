# The browser build (emcmake cmake): WebAssembly with WebGL2, html5 events, OpenAL on
# Web Audio and IndexedDB. Bullet and SQLite are built here from their Debian sources
# (scripts/web_setup.sh unpacks them); the header-only libraries come from the machine.
set(TWINPLAY_WEB_SOURCES "${PROJECT_BINARY_DIR}/sources" CACHE PATH "Unpacked Debian sources of bullet and sqlite3")
set(TWINPLAY_TESTS OFF CACHE BOOL "" FORCE)
set(TWINPLAY_BENCH OFF CACHE BOOL "" FORCE)

# Exceptions on (the engine and the command line catch); -O3: smaller builds made physics
# several times slower, and a build for size outside the per-frame code (-Oz, 77 KB less
# brotli) made the drawn frames twice as slow, since much of what the games run each frame
# lives beside the code that builds scenes.
add_compile_options(-fwasm-exceptions -O3)
add_link_options(-fwasm-exceptions -O3)
# Bridges for what the toolchain's C++ library lacks (<coroutine>, float to_chars).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/include)

# Header-only libraries of the machine, without the rest of /usr/include.
set(host_include "${PROJECT_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_include}")
foreach(dir nlohmann CLI stb)
  if(NOT EXISTS "${host_include}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${host_include}/${dir}" SYMBOLIC)
  endif()
endforeach()
add_library(tp_host_headers INTERFACE)
target_include_directories(tp_host_headers SYSTEM INTERFACE "${host_include}")
link_libraries(tp_host_headers)

set(bullet "${TWINPLAY_WEB_SOURCES}/bullet/src")
if(NOT EXISTS "${bullet}/btBulletDynamicsAll.cpp")
  message(FATAL_ERROR "Bullet's source is not in ${bullet}: run ./play web (scripts/web_setup.sh)")
endif()
add_library(tp_bullet STATIC ${bullet}/btLinearMathAll.cpp ${bullet}/btBulletCollisionAll.cpp
                             ${bullet}/btBulletDynamicsAll.cpp)
target_include_directories(tp_bullet SYSTEM PUBLIC ${bullet})
target_compile_options(tp_bullet PRIVATE -w)

set(sqlite "${TWINPLAY_WEB_SOURCES}/sqlite3")
add_library(tp_sqlite STATIC ${sqlite}/sqlite3.c)
target_include_directories(tp_sqlite SYSTEM PUBLIC ${sqlite})
# Small and single-threaded: the page has one thread and no extensions to load.
target_compile_definitions(tp_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0
                                             SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED)
# What the app's stores never use, left out of the download (none of these changes the
# SQL the parser takes).
target_compile_definitions(tp_sqlite PRIVATE SQLITE_OMIT_JSON SQLITE_OMIT_UTF16 SQLITE_OMIT_COMPLETE
  SQLITE_OMIT_DECLTYPE SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_SHARED_CACHE SQLITE_OMIT_GET_TABLE
  SQLITE_OMIT_INCRBLOB SQLITE_OMIT_TCL_VARIABLE SQLITE_OMIT_COMPILEOPTION_DIAGS
  SQLITE_OMIT_INTROSPECTION_PRAGMAS SQLITE_OMIT_DATETIME_FUNCS SQLITE_OMIT_AUTHORIZATION SQLITE_OMIT_TRACE
  SQLITE_UNTESTABLE)
target_compile_options(tp_sqlite PRIVATE -Oz -w)
# The page never closes its stores, so their write-ahead logs are folded back every 32
# pages and cut back to 64 KB: every save copies the files to IndexedDB whole.
target_compile_definitions(tp_sqlite PRIVATE SQLITE_DEFAULT_WAL_AUTOCHECKPOINT=32
                                             SQLITE_DEFAULT_JOURNAL_SIZE_LIMIT=65536)

add_library(tp_web_gl INTERFACE)
target_link_options(tp_web_gl INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
add_library(tp_web_sound INTERFACE)
target_link_libraries(tp_web_sound INTERFACE openal)
add_library(tp_web_store INTERFACE)
target_link_libraries(tp_web_store INTERFACE idbfs.js)

set(TP_THREADS "")
set(TP_SQLITE tp_sqlite tp_web_store)
set(TP_BULLET tp_bullet)
set(TP_WINDOW tp_web_gl)
set(TP_WINDOW_SYSTEM "")
set(TP_SOUND tp_web_sound)
set(TP_JSON "")
set(TP_CLI "")
