# The layers of src/, bottom up: each folder may include its own headers and
# those of the folders below it, never one above or beside it. The engine
# (platform) includes no game code. docs/architecture.md draws this table;
# src/CMakeLists.txt builds one library per folder from it and
# CheckLayering.cmake holds every #include of src/ to it.
#
# PINHAVEN_LAYER_<folder> lists the folders directly below <folder>; what is
# below those is reachable too.
set(PINHAVEN_LAYER_FOLDERS platform foundation services ui_anim level home story level_ui app)
set(PINHAVEN_LAYER_platform "")
set(PINHAVEN_LAYER_foundation platform)
set(PINHAVEN_LAYER_services foundation)
set(PINHAVEN_LAYER_ui_anim foundation)
set(PINHAVEN_LAYER_level services ui_anim)
set(PINHAVEN_LAYER_home level)
set(PINHAVEN_LAYER_story level)
set(PINHAVEN_LAYER_level_ui home story)
set(PINHAVEN_LAYER_app level_ui)

# Sets <out> to every folder below <folder> (direct or not), without <folder>.
function(pinhaven_layers_below folder out)
    set(result)
    set(pending ${PINHAVEN_LAYER_${folder}})
    while(pending)
        list(POP_FRONT pending next)
        if(NOT next IN_LIST result)
            list(APPEND result ${next})
            list(APPEND pending ${PINHAVEN_LAYER_${next}})
        endif()
    endwhile()
    set(${out} ${result} PARENT_SCOPE)
endfunction()
