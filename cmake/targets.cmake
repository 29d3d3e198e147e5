# What every target of ours is compiled with.
function(dashboard_compile_options target)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_compile_features(${target} PUBLIC cxx_std_20)
    # Templates and layouts are aggregates that name only the members they need.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
    target_precompile_headers(${target} PRIVATE <QWidget> <QDate> <algorithm> <functional> <optional> <variant> <vector>)
endfunction()

# The C++ files in and below a folder.
function(dashboard_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# dashboard_library(NAME [EXCLUDE regex] LINK libraries...): the current folder as the library dashboard::NAME.
function(dashboard_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" EXCLUDE LINK)
    dashboard_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    add_library(dashboard_${name} STATIC ${sources})
    add_library(dashboard::${name} ALIAS dashboard_${name})
    set_target_properties(dashboard_${name} PROPERTIES EXPORT_NAME ${name})
    # Installed beside the library, under the paths that the code includes them by.
    set(headers ${sources})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    target_sources(dashboard_${name} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${headers})
    # Left alone, moc overlooks a header that is new to an existing build folder.
    # It does run again when an included file changes, as this one does with the list of sources.
    file(CONFIGURE OUTPUT sources.cmake CONTENT "# ${sources}\n")
    include(${CMAKE_CURRENT_BINARY_DIR}/sources.cmake)
    dashboard_compile_options(dashboard_${name})
    target_link_libraries(dashboard_${name} PUBLIC ${arg_LINK})
endfunction()
