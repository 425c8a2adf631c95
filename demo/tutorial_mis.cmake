# Writes the tutorial mission: the demo mission's file with its tutorial script named after its base, a rule
# that tells the tutorial when the corporal CENTINELA_2 has died (the event CUCH its knife step waits for), and
# the time limit and its counter four times longer, since the player learns the steps before he plays.
file(READ ${ENTRADA} _texto)
function(cambia antes despues)
  string(FIND "${_texto}" "${antes}" _en)
  if(_en EQUAL -1)
    message(FATAL_ERROR "tutorial_mis: '${antes}' is not in ${ENTRADA}")
  endif()
  string(REPLACE "${antes}" "${despues}" _nuevo "${_texto}")
  set(_texto "${_nuevo}" PARENT_SCOPE)
endfunction()
cambia("  .BAS \"DEMOBASE.MIS\"\n" "  .BAS \"DEMOBASE.MIS\"\n  .TUTORIAL \"TUTORIAL.TUT\"\n")
cambia("      .REGLAS (\n" "      .REGLAS (\n        [ .NOMBRE CUCHILLO .CUANDOEJECUTAR SOLOLAPRIMERAVEZ\n          .CONDICIONES ( ( CondBichoMuerto [ .BICHO CENTINELA_2 ] ) )\n          .OPERACIONES ( ( OperLanzaEvento [ .EVENTO CUCH ] ) ) ]\n")
cambia(".CADATICKS 750 " ".CADATICKS 3000 ")
cambia("[ .ELEM CONTADOR .TIEMPO 30 ]" "[ .ELEM CONTADOR .TIEMPO 120 ]")
file(WRITE ${SALIDA} "${_texto}")
