// Which carried objects stack, how a stack's count and ammunition are read, the per-kind limits of
// the global parameters, and the test whether an incoming object may join a stack.
#pragma once

#include <cstdint>

class CBicho;
class CParametrosGlobales;

// An ammunition amount that stands for no limit.
constexpr int32_t MUNICION_ILIMITADA = 32000;

// Reads the 28 limits; 0, or 1 with a trace naming the first missing key (its limit stays 0).
int32_t LoadLimitesFusion(const CParametrosGlobales* parametros);
int32_t GetMaxFusionables(int32_t tipo);
int32_t GetMaxMunicion(int32_t tipo);
int32_t GetMaxMunicionCargador(const CBicho* cargador);
int32_t GetMinRetalesUniforme();
int32_t GetMaxRetalesUniforme();

// Word i of an object's kind data, 0 without data.
int32_t GetDatoTipo(const CBicho* objeto, int32_t i);
bool IsArma(int32_t tipo);
// The kinds whose stacks take only objects of their own kind.
bool SeApilaConSuTipo(int32_t tipo);
int32_t GetCantidadApilada(const CBicho* objeto);
int32_t GetMunicionObjeto(const CBicho* objeto);
bool HasCantidadLimitada(const CBicho* objeto);
bool IsObjetoApilable(const CBicho* objeto);
bool IsObjetoTipo69Sub3(const CBicho* objeto);
bool CanApilarObjetos(const CBicho* pila, const CBicho* objeto);

void FusionaArmas(CBicho* pila, CBicho* objeto);
void FusionaCargadores(CBicho* pila, CBicho* objeto);
void CargaArma(CBicho* arma, CBicho* cargador);
CBicho* FindArmaApilable(CBicho* bicho, CBicho* arma);
// The bullets of the magazines a unit carries for that weapon kind.
int32_t GetBalasEnCargadores(const CBicho* portador, int32_t tipoArma);

bool IsMismaArmaLimitada(const CBicho* a, const CBicho* b);
bool IsCargadorDeArma(const CBicho* cargador, const CBicho* arma);
bool IsMismoCargador(const CBicho* a, const CBicho* b);
bool IsTraposDeUniforme(const CBicho* trapos, const CBicho* uniforme);
bool IsMismoUniforme(const CBicho* a, const CBicho* b);
