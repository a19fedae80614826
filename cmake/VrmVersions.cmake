# The version of every program and library of the suite, in one table.
# vrm_program, vrm_shared_library and vrm_plugin look a target up here by its
# name and write its entry into the file's version fields (which vrm_tools
# versionall reads); a target without an entry stops the configuration.

set(VRM_SUITE_VERSION 1.0.0)
set(VRM_SUITE_PRODUCT_NAME "Velmora Devezezevize")

# vrm_version(<target> <version> [PRODUCT_NAME <name>] [DESCRIPTION <text>])
# Records a target's entry. The product name defaults to the suite's and the
# description to the target's name.
function(vrm_version target version)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "PRODUCT_NAME;DESCRIPTION" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vrm_version(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_PRODUCT_NAME)
    set(arg_PRODUCT_NAME ${VRM_SUITE_PRODUCT_NAME})
  endif()
  if(NOT arg_DESCRIPTION)
    set(arg_DESCRIPTION ${target})
  endif()
  set_property(GLOBAL PROPERTY VRM_VERSION_${target} ${version})
  set_property(GLOBAL PROPERTY VRM_PRODUCT_NAME_${target} ${arg_PRODUCT_NAME})
  set_property(GLOBAL PROPERTY VRM_DESCRIPTION_${target} ${arg_DESCRIPTION})
endfunction()

# vrm_version_of(<target> <prefix>): sets <prefix>_VERSION,
# <prefix>_PRODUCT_NAME and <prefix>_DESCRIPTION from the target's entry.
function(vrm_version_of target prefix)
  get_property(version GLOBAL PROPERTY VRM_VERSION_${target})
  if(NOT version)
    message(FATAL_ERROR "${target} has no version: add it to cmake/VrmVersions.cmake")
  endif()
  get_property(product_name GLOBAL PROPERTY VRM_PRODUCT_NAME_${target})
  get_property(description GLOBAL PROPERTY VRM_DESCRIPTION_${target})
  set(${prefix}_VERSION ${version} PARENT_SCOPE)
  set(${prefix}_PRODUCT_NAME ${product_name} PARENT_SCOPE)
  set(${prefix}_DESCRIPTION ${description} PARENT_SCOPE)
endfunction()

# Programs.
vrm_version(tessaro64 ${VRM_SUITE_VERSION})
vrm_version(tessaro64-cli ${VRM_SUITE_VERSION})
vrm_version(update ${VRM_SUITE_VERSION})
vrm_version(velmora_devezezevize ${VRM_SUITE_VERSION})
vrm_version(vrm_print 1.0.0.0 PRODUCT_NAME "VRM Print")
vrm_version(vrm_tools 2.0.0.150
  PRODUCT_NAME "VRM Tools"
  DESCRIPTION "Ferramenta de configuração do Velmora Devezezevize")

# Shared libraries.
vrm_version(vrm_shared_ui ${VRM_SUITE_VERSION})
vrm_version(vrm_widestring ${VRM_SUITE_VERSION})
vrm_version(kv_dlg ${VRM_SUITE_VERSION})
vrm_version(plgsdk_vrm ${VRM_SUITE_VERSION})

# Plug-ins of the host program.
vrm_version(PlgCoverNet 1.0.0.0
  DESCRIPTION "Realiza jogos através das cover net através do site La Jolla")
vrm_version(PlgFileJoin 1.0.0.0)
vrm_version(PlgMirrorCard 1.0.0.0)
