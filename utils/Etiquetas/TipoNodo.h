// What kind of datum a tag-tree node holds, for loaders that tell a value of the wrong type from an
// absent key.
#pragma once

class CNodoEtiqueta;

// A single value (a word, a quoted text or a number), not a section or a list.
bool EsValorEtiqueta(const CNodoEtiqueta* nodo);
// A value that reads whole as a decimal number.
bool EsNumeroEtiqueta(const CNodoEtiqueta* nodo);
