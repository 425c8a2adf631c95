# Writes the tutorial mission: the demo mission's file with its tutorial script named after its base, a rule
# that tells the tutorial when the corporal CENTINELA_2 has died (the event CUCH its knife step waits for), the
# corporal kept at his post facing east, his back to the soldier who comes from the west (no round), so that a
# learner can reach him unseen, its own opening (INTRO_TUT.SEC, without the demo's thirty seconds), a
# cut-scene when he falls (CUCHILLO_TUT.SEC, raised by the same event), and
# the clock longer (ten minutes), since the player learns the steps before he plays, and the old film's sepia over the scenarios that allow it.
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
cambia("[ .TOKEN CENTINELA_2 .POS [ .ESC EXTERIOR .XYZ ( 330 170 0 ) ] .COLORPUNTOLIBRETA ALEMAN .BANDO ALEMAN .VIDA 80 .ANGULO 270"
       "[ .TOKEN CENTINELA_2 .POS [ .ESC EXTERIOR .XYZ ( 330 170 0 ) ] .COLORPUNTOLIBRETA ALEMAN .BANDO ALEMAN .VIDA 80 .ANGULO 0")
cambia("! LANZAR_SCRIPT RONDA ( MIEMBRO CENTINELA_2 )\n" "")
cambia(".BRIEFING [ .INICIAL \"INTRO_DEMO.SEC\" ]"
       ".BRIEFING [ .INICIAL \"INTRO_TUT.SEC\" .EVENTOS ( [ .EV CUCH .BRI \"CUCHILLO_TUT.SEC\" ] ) ]")
cambia("  .MUNDO [\n" "  .MUNDO [\n    .DATOS_LUZAMBIENTE [ .VIRADO_SEPIA 1 ]\n")
cambia("[ .ELEM CONTADOR .TIEMPO 180 " "[ .ELEM CONTADOR .TIEMPO 600 ")
file(WRITE ${SALIDA} "${_texto}")
