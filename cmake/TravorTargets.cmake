# The layers, bottom first: arrows point down only. Each library compiles against an include
# root that holds its own folder and the folders below it, and nothing else, so an include that
# runs up does not compile (tests/app/IncludeOrderTest.cpp checks the same order over the tree).
set(TRAVOR_LAYERS engine platform foundation playerdata game meta analytics ads ingame_editor app)
# Inside engine/, bottom first; the sub-folders of one step ("a+b") may not include each other.
set(TRAVOR_ENGINE_LAYERS core reflection scene net+store+physics+ui anim render)

set(TRAVOR_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# Known upward includes that another change removes, as "source=engine sub-folder whose root it
# also gets". Keep it EMPTY otherwise; tests/app/IncludeOrderTest.cpp holds the same list.
set(TRAVOR_TEMPORARY_INCLUDE_ALLOWANCE
  engine/scene/SceneFile.cpp=ui  # the scene loader will create the transform through the type registry
)

# ${TRAVOR_INCLUDE_ROOTS}/<root>/<folder> -> the source folder, for each folder given
# (folders are paths below the source root, e.g. "engine" or "engine/core").
function(travor_include_root root)
  set(_dir ${TRAVOR_INCLUDE_ROOTS}/${root})
  file(REMOVE_RECURSE ${_dir})
  file(MAKE_DIRECTORY ${_dir})
  foreach(folder IN LISTS ARGN)
    get_filename_component(_parent ${_dir}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${_parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${_dir}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# The folders a layer may include: itself and every layer below it.
function(travor_layers_up_to name out)
  set(_folders)
  foreach(layer IN LISTS TRAVOR_LAYERS)
    list(APPEND _folders ${layer})
    if(layer STREQUAL name)
      set(${out} ${_folders} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${name}/ has no place in TRAVOR_LAYERS")
endfunction()

# engine/: one root per sub-folder, holding that sub-folder and the steps below it, set on
# each of its sources.
function(travor_engine_include_roots target sources)
  set(_below)
  foreach(step IN LISTS TRAVOR_ENGINE_LAYERS)
    string(REPLACE "+" ";" _subs ${step})
    foreach(sub IN LISTS _subs)
      set(_folders ${_below} engine/${sub})
      travor_include_root(engine-${sub} ${_folders})
      set(_root_${sub} ${TRAVOR_INCLUDE_ROOTS}/engine-${sub})
    endforeach()
    foreach(sub IN LISTS _subs)
      list(APPEND _below engine/${sub})
    endforeach()
  endforeach()
  foreach(src IN LISTS sources)
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/engine ${src})
    string(REGEX MATCH "^[^/]+/" _sub ${_rel})
    string(REPLACE "/" "" _sub "${_sub}")
    if(NOT _sub OR NOT DEFINED _root_${_sub})
      message(FATAL_ERROR "engine/${_rel}: engine/${_sub} has no place in TRAVOR_ENGINE_LAYERS")
    endif()
    set(_roots ${_root_${_sub}})
    foreach(allowance IN LISTS TRAVOR_TEMPORARY_INCLUDE_ALLOWANCE)
      string(REPLACE "=" ";" _pair ${allowance})
      list(GET _pair 0 _file)
      list(GET _pair 1 _extra)
      if(_file STREQUAL "engine/${_rel}")
        list(APPEND _roots ${_root_${_extra}})
      endif()
    endforeach()
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES INCLUDE_DIRECTORIES "${_roots}")
  endforeach()
endfunction()

# One library per top folder; every source below the folder belongs to it, so adding a file
# never means touching a CMake list. Each links the layer below it, so the chain links whole.
function(travor_library name)
  travor_layers_up_to(${name} _folders)
  list(LENGTH _folders _count)
  set(_deps ${ARGN})
  if(_count GREATER 1)
    math(EXPR _below_index "${_count} - 2")
    list(GET _folders ${_below_index} _below)
    list(APPEND _deps ${_below})
  endif()
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    set(_scope PUBLIC)
    if(name STREQUAL "engine")
      travor_engine_include_roots(${name} "${_srcs}")
    else()
      travor_include_root(${name} ${_folders})
      target_include_directories(${name} PRIVATE ${TRAVOR_INCLUDE_ROOTS}/${name})
    endif()
  else()
    add_library(${name} INTERFACE)
    set(_scope INTERFACE)
    travor_include_root(${name} ${_folders})
  endif()
  if(_deps)
    target_link_libraries(${name} ${_scope} ${_deps})
  endif()
endfunction()
