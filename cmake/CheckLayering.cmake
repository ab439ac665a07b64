# Reads every #include of the source tree and fails on one that breaks the
# layer table of Layers.cmake: an include of a folder above or beside the
# including one, of a folder the table does not know, or one that climbs out
# with "..". Run as a script:
#   cmake -DPINHAVEN_SOURCE_DIR=<src> -P cmake/CheckLayering.cmake
# The build runs it before compiling game code, and CTest runs it too.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

if(NOT PINHAVEN_SOURCE_DIR OR NOT IS_DIRECTORY "${PINHAVEN_SOURCE_DIR}")
    message(FATAL_ERROR "CheckLayering: PINHAVEN_SOURCE_DIR \"${PINHAVEN_SOURCE_DIR}\" is not a folder")
endif()

get_filename_component(PINHAVEN_SOURCE_DIR "${PINHAVEN_SOURCE_DIR}" ABSOLUTE)

foreach(folder ${PINHAVEN_LAYER_FOLDERS})
    pinhaven_layers_below(${folder} below)
    set(allowed_${folder} ${folder} ${below})
endforeach()

file(GLOB_RECURSE sources RELATIVE "${PINHAVEN_SOURCE_DIR}"
     "${PINHAVEN_SOURCE_DIR}/*.h" "${PINHAVEN_SOURCE_DIR}/*.hpp" "${PINHAVEN_SOURCE_DIR}/*.cpp")
set(faults)
set(edges 0)
foreach(source ${sources})
    string(REGEX MATCH "^[^/]+" from "${source}")
    if(source STREQUAL from)
        list(APPEND faults "${source}: a source directly in src/ belongs to no layer")
        continue()
    endif()
    if(NOT from IN_LIST PINHAVEN_LAYER_FOLDERS)
        list(APPEND faults "${source}: folder \"${from}\" is not in the layer table (cmake/Layers.cmake)")
        continue()
    endif()
    file(STRINGS "${PINHAVEN_SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" path "${line}")
        math(EXPR edges "${edges} + 1")
        if(path MATCHES "(^|/)\\.\\.(/|$)")
            list(APPEND faults "${source}: includes \"${path}\" (include from the top of src/)")
            continue()
        endif()
        if(NOT path MATCHES "/")
            continue()  # a header beside the including file
        endif()
        string(REGEX MATCH "^[^/]+" to "${path}")
        if(NOT to IN_LIST allowed_${from})
            list(APPEND faults "${source}: ${from} -> ${to} (\"${path}\") is not below ${from} in the layer table")
        endif()
    endforeach()
endforeach()

if(faults)
    list(LENGTH faults count)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Layering: ${count} include(s) break the layer order "
                        "(docs/architecture.md):\n  ${text}")
endif()
list(LENGTH sources files)
message(STATUS "Layering: ${edges} includes in ${files} files follow the layer order")
