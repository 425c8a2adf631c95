# Writes the tutorial mission: the demo mission's file with its tutorial script named after its base.
file(READ ${ENTRADA} _texto)
string(REPLACE "  .BAS \"DEMOBASE.MIS\"\n" "  .BAS \"DEMOBASE.MIS\"\n  .TUTORIAL \"TUTORIAL.TUT\"\n" _texto "${_texto}")
file(WRITE ${SALIDA} "${_texto}")
