# Compiler settings shared by every program and the DLL, and the function that declares a program.

# Applies the text form of a target: WIDE (UTF-16, the W functions) or NARROW (code page 932
# byte strings, the A functions). Sources are UTF-8 in both cases.
function(win_text_form target form)
  if(form STREQUAL "WIDE")
    target_compile_definitions(${target} PRIVATE UNICODE _UNICODE)
    if(MSVC)
      target_compile_options(${target} PRIVATE /utf-8)
    else()
      target_compile_options(${target} PRIVATE -finput-charset=UTF-8)
    endif()
  elseif(form STREQUAL "NARROW")
    if(MSVC)
      target_compile_options(${target} PRIVATE /source-charset:utf-8 /execution-charset:.932)
    else()
      target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP932)
    endif()
  else()
    message(FATAL_ERROR "${target}: text form must be WIDE or NARROW, not '${form}'")
  endif()
endfunction()

# Settings of every Windows binary of the project: warnings, static runtime, stripped release.
function(win_binary_settings target)
  target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
    # The manifest is a resource of our own; the linker must not add a second one.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    target_link_options(${target} PRIVATE -static $<$<CONFIG:Release,MinSizeRel>:-s>)
  endif()
  # Resource scripts include the shared manifest fragment.
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/shell")
endfunction()

# add_win_program(<name> WIDE|NARROW SOURCES <files...> [LIBRARIES <libs...>])
# Declares one program deliverable: a GUI executable on the application shell.
function(add_win_program name form)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "SOURCES;LIBRARIES")
  add_executable(${name} WIN32 ${ARG_SOURCES})
  win_text_form(${name} ${form})
  win_binary_settings(${name})
  string(TOLOWER "${form}" lower_form)
  target_link_libraries(${name} PRIVATE shell_${lower_form} ${ARG_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY WIN_PROGRAMS ${name})
endfunction()

# Links a DLL for the GUI subsystem, as the programs are and as the platform's own tools link a
# DLL; MinGW's linker would mark it a console DLL.
function(win_gui_dll target)
  if(MSVC)
    target_link_options(${target} PRIVATE /SUBSYSTEM:WINDOWS)
  else()
    target_link_options(${target} PRIVATE -Wl,--subsystem,windows)
  endif()
endfunction()
