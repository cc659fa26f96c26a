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
# What the app's stores never use, left out of the download. Some of these take words out of
# SQL's grammar, so SQLite's single file is made again from its source with the same options
# (its Makefile, run in build-web/sqlite3; tclsh and the machine's C compiler). Kept: the
# in-memory databases, backups and sqlite3_deserialize (the read-only snapshots), UPSERT,
# CHECK and AUTOINCREMENT, IN lists, integrity_check and the pager and schema-version pragmas.
# ATTACH and VACUUM stay: backups and in-memory databases call into them.
set(sqlite_omit WINDOWFUNC TRIGGER VIEW CTE ALTERTABLE VIRTUALTABLE EXPLAIN ANALYZE REINDEX
  GENERATED_COLUMNS FOREIGN_KEY COMPOUND_SELECT AUTOVACUUM TEMPDB FLAG_PRAGMAS SCHEMA_PRAGMAS
  AUTOMATIC_INDEX LIKE_OPTIMIZATION OR_OPTIMIZATION BETWEEN_OPTIMIZATION XFER_OPT
  TRUNCATE_OPTIMIZATION CASE_SENSITIVE_LIKE_PRAGMA BTREECOUNT LOCALTIME
  JSON UTF16 COMPLETE DECLTYPE PROGRESS_CALLBACK SHARED_CACHE GET_TABLE INCRBLOB TCL_VARIABLE
  COMPILEOPTION_DIAGS INTROSPECTION_PRAGMAS DATETIME_FUNCS AUTHORIZATION TRACE DEPRECATED
  LOAD_EXTENSION)
list(TRANSFORM sqlite_omit PREPEND SQLITE_OMIT_)
list(TRANSFORM sqlite_omit PREPEND -D OUTPUT_VARIABLE sqlite_omit_flags)
list(JOIN sqlite_omit_flags " " sqlite_omit_flags)
set(sqlite_made "${PROJECT_BINARY_DIR}/sqlite3")
find_program(TWINPLAY_MAKE make REQUIRED)
add_custom_command(OUTPUT ${sqlite_made}/sqlite3.c
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${sqlite_made}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${sqlite_made}
  COMMAND ${CMAKE_COMMAND} -E copy ${sqlite}/sqlite_cfg.h ${sqlite_made}/
  COMMAND ${TWINPLAY_MAKE} -s -C ${sqlite_made} -f ${sqlite}/Makefile TOP=${sqlite} LTLINK=cc
          "OPTS=${sqlite_omit_flags}" sqlite3.c
  DEPENDS ${sqlite}/sqlite3.c ${sqlite}/Makefile
  COMMENT "Making SQLite's single file without the parts the stores never use"
  VERBATIM)
add_library(tp_sqlite STATIC ${sqlite_made}/sqlite3.c)
target_include_directories(tp_sqlite SYSTEM PUBLIC ${sqlite})
# Small and single-threaded: the page has one thread.
target_compile_definitions(tp_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0
                                             SQLITE_UNTESTABLE ${sqlite_omit})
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
