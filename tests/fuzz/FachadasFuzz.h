// The two facades of the walking engine's fuzz world, on the fixture pair's hall: the south wall of
// cell (3, 4), where the fuzzed unit stands, and round its east corner the cell's east wall. A saved
// facade index (0 or 1) then names a facade, so the facade states' seeds reach the facade moves.
#pragma once

inline constexpr const char* kFachadasFuzzPeaton =
    "( [ .ID 1 .ESC FIXTURE_A .BASE [ .BASEIZQ ( 300 400 0 ) .BASEDER ( 400 400 0 ) ]"
    "    .LADOIZQ [ .ALTURAREAL 120 ] .LADODER [ .ALTURAREAL 120 .CONEXIONES ( [ .FACHADA 2 ] ) ]"
    "    .RECTANGULOS ( ) ]"
    "  [ .ID 2 .ESC FIXTURE_A .BASE [ .BASEIZQ ( 400 400 0 ) .BASEDER ( 400 500 0 ) ]"
    "    .LADOIZQ [ .ALTURAREAL 120 .CONEXIONES ( [ .FACHADA 1 ] ) ] .LADODER [ .ALTURAREAL 120 ]"
    "    .RECTANGULOS ( ) ] )";
