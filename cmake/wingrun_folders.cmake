# Folder targets and the folder graph. Every source folder is one CMake target that names the
# folders it may include; the same declarations are written to folder_graph.json in the build
# folder, which scripts/check_folders compares with the includes the sources really make.

# Records `dir` (relative to the source root) and the folders it declares, for the check.
function(wingrun_record_folder dir)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    string(REPLACE ";" "," uses "${ARG_USES}")
    set_property(GLOBAL APPEND PROPERTY WINGRUN_FOLDER_GRAPH "${dir}=${uses}")
endfunction()

# An engine folder, platform/<name>/: an object library whose objects go into the one `platform`
# archive. USES names the engine folders its sources include.
function(wingrun_engine_folder name)
    cmake_parse_arguments(ARG "" "" "USES;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${name}/${excluded})
    endforeach()
    add_library(platform_${name} OBJECT ${sources})
    target_link_libraries(platform_${name} PUBLIC platform_usage)
    set(uses)
    foreach(use ${ARG_USES})
        target_link_libraries(platform_${name} PUBLIC platform_${use})
        list(APPEND uses platform/${use})
    endforeach()
    wingrun_record_folder(platform/${name} USES ${uses})
    set_property(GLOBAL APPEND PROPERTY WINGRUN_ENGINE_FOLDERS platform_${name})
endfunction()

# A game folder: a static library of the folder's sources (an interface library when it holds
# headers only) that links the engine and exactly the game folders named in USES.
function(wingrun_game_folder name)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC platform ${ARG_USES})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE platform ${ARG_USES})
    endif()
    wingrun_record_folder(${name} USES platform ${ARG_USES})
    set_property(GLOBAL APPEND PROPERTY WINGRUN_GAME_LIBS ${name})
endfunction()

# Writes the recorded graph as {"folder": ["used", ...], ...}.
function(wingrun_write_folder_graph path)
    get_property(entries GLOBAL PROPERTY WINGRUN_FOLDER_GRAPH)
    set(json "{\n")
    set(separator "")
    foreach(entry ${entries})
        string(REGEX REPLACE "=.*" "" dir "${entry}")
        string(REGEX REPLACE "^[^=]*=" "" uses "${entry}")
        set(items "")
        if(uses)
            string(REPLACE "," "\", \"" items "\"${uses}\"")
        endif()
        string(APPEND json "${separator}  \"${dir}\": [${items}]")
        set(separator ",\n")
    endforeach()
    string(APPEND json "\n}\n")
    file(WRITE ${path} "${json}")
endfunction()
