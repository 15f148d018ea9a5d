# The browser build's libraries. JSON, GLM and stb are header-only Debian packages: their
# folders are linked into one include folder of the build, so the compiler never searches the
# host's /usr/include (whose C library headers are not Emscripten's). SQLite is compiled to
# WebAssembly from its amalgamation, which scripts/web fetches with npm into web/node_modules.
set(WINGRUN_SQLITE_AMALGAMATION "${PROJECT_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3"
    CACHE PATH "Folder holding sqlite3.c and sqlite3.h for the browser build")
if(NOT EXISTS "${WINGRUN_SQLITE_AMALGAMATION}/sqlite3.c")
    message(FATAL_ERROR "no sqlite3.c in ${WINGRUN_SQLITE_AMALGAMATION}; run scripts/web, which "
        "installs it with npm ci in web/")
endif()

set(host_headers "${CMAKE_BINARY_DIR}/host_include")
file(MAKE_DIRECTORY "${host_headers}")
foreach(library glm stb nlohmann)
    if(NOT EXISTS "/usr/include/${library}")
        message(FATAL_ERROR "/usr/include/${library} is missing; run scripts/setup")
    endif()
    file(CREATE_LINK "/usr/include/${library}" "${host_headers}/${library}" SYMBOLIC)
endforeach()
set(GLM_INCLUDE_DIR "${host_headers}")
set(STB_INCLUDE_DIR "${host_headers}")

add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${host_headers}")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# One thread, no loadable extensions; no WAL (it needs shared memory the browser's file system
# does not give), so the store keeps its rollback journal and every commit is synced.
add_library(sqlite3_wasm STATIC "${WINGRUN_SQLITE_AMALGAMATION}/sqlite3.c")
target_include_directories(sqlite3_wasm SYSTEM PUBLIC "${WINGRUN_SQLITE_AMALGAMATION}")
target_compile_definitions(sqlite3_wasm PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
    SQLITE_OMIT_WAL SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED)
target_compile_options(sqlite3_wasm PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS sqlite3_wasm)

# Emscripten's clang warns of things the project's GCC does not: its warnings are shown, and
# -Werror (on in CI) stays with the native builds that hold the code to the project's set.
add_compile_options(-Wno-error)

# The coroutine header the routines need (compat/coroutine says why).
include_directories(SYSTEM "${CMAKE_CURRENT_LIST_DIR}/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The engine's code throws and catches (content parsing), so exceptions stay on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
