# Where the build leaves the interface resources and the shipped libraries.
set(VELLORO_DATA_DIR ${PROJECT_BINARY_DIR}/share/velloro)
# Where the build leaves the headers of resource names, included as "resources/FILE.h".
set(VELLORO_NAMES_DIR ${PROJECT_BINARY_DIR}/names)

# add_room(FOLDER [PIXEL_LOOPS] [USES room...])
#
# Makes src/FOLDER a library. Its include path holds only links to itself and to the rooms it uses, so an include that
# points the wrong way does not compile.
function(add_room folder)
    cmake_parse_arguments(PARSE_ARGV 1 room "PIXEL_LOOPS" "" "USES")
    string(REPLACE "/" "_" target ${folder})
    set(source_dir ${PROJECT_SOURCE_DIR}/src/${folder})
    set(door ${PROJECT_BINARY_DIR}/rooms/${target})

    cmake_path(GET folder PARENT_PATH layer)
    file(MAKE_DIRECTORY ${door}/${layer})
    file(CREATE_LINK ${source_dir} ${door}/${folder} SYMBOLIC)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*.cpp)
    if(NOT sources)
        file(CONFIGURE OUTPUT ${door}/empty.cpp CONTENT "")
        set(sources ${door}/empty.cpp)
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${door})
    target_link_libraries(${target} PUBLIC ${room_USES})
    if(room_PIXEL_LOOPS AND NOT VELLORO_SANITIZE AND NOT VELLORO_FUZZ)
        # Nothing reads errno or the floating-point flags. Saying so changes no result, and lets square roots vectorise.
        target_compile_options(${target} PRIVATE -O3 -fno-math-errno -fno-trapping-math)
    endif()
endfunction()

# add_rooms(LAYER [PIXEL_LOOPS] ROOMS name... USES room...)
#
# The rooms of a layer, each of which may use those before it. LAYER becomes the name of them all.
function(add_rooms layer)
    cmake_parse_arguments(PARSE_ARGV 1 rooms "" "" "ROOMS;USES")
    set(below ${rooms_USES})
    foreach(name IN LISTS rooms_ROOMS)
        add_room(${layer}/${name} ${rooms_UNPARSED_ARGUMENTS} USES ${below})
        set(below ${layer}_${name})
    endforeach()
    add_library(${layer} ALIAS ${below})
endfunction()
