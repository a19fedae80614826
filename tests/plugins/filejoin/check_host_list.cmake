# Runs the host program's --list from its folder of the build tree and
# fails unless both plug-ins of this folder pair are listed with their
# commands. Arguments: -DHOST=<velmora_devezezevize>.
execute_process(COMMAND ${HOST} --list
  OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--list ended with ${status}: ${errors}")
endif()
foreach(expected
    "PlgFileJoin.pvr: File Join TXT 1.0.0.0\n  Unir Arquivo TXT\n  Unir Arquivo TXT Combinado\n"
    "PlgMirrorCard.pvr: Mirror Card 1.0.0.0\n  Gerar Números Espelhos Lotomania\n")
  string(FIND "${listed}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "not listed:\n${expected}\nin:\n${listed}")
  endif()
endforeach()
