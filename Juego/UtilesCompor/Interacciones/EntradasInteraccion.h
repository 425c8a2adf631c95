// The fixed entry points of the interactions, one per row and form: the name tells the weapon, the
// target kind and the source; each forwards to its generic form with its row. Test entries are
// `Can` + the perform entry's name.
#pragma once

#include <cstdint>

class CBicho;
class CSector;

bool CanDispararArponABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
void DispararArponABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
bool CanDispararPistolaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                              float factor);
void DispararPistolaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
bool CanDispararMetralletaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                 float factor);
void DispararMetralletaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                              float factor);
bool CanDispararTanqueABicho(CBicho* actor, CBicho* objetivo, float, float, int32_t personaje, int32_t flags,
                             float factor);
void DispararTanqueABicho(CBicho* actor, CBicho* objetivo, float, float, int32_t personaje, int32_t flags,
                          float factor);
bool CanDispararBazookaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                              float factor);
void DispararBazookaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
bool CanDispararRifleFrancoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                  float factor);
void DispararRifleFrancoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                               float factor);
bool CanDispararRifleCortoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                 float factor);
void DispararRifleCortoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                              float factor);
bool CanLanzarCuchilloABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
void LanzarCuchilloABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
bool CanDispararSubfusilABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                               float factor);
void DispararSubfusilABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
bool CanDispararArponAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                            float factor);
void DispararArponAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
bool CanDispararPistolaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                              float factor);
void DispararPistolaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
void DispararPistolaSinImpactoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                     float factor);
bool CanDispararMetralletaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                 float factor);
void DispararMetralletaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                              float factor, uint8_t suelo);
void DispararMetralletaSinImpactoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                        float factor, uint8_t suelo);
bool CanDispararAmetralladoraAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                    float factor);
void DispararAmetralladoraAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                 float factor);
void DispararAmetralladoraSilenciosaAPunto(CBicho* actor, const float* punto, int32_t personaje,
                                           int32_t flags, float factor);
bool CanDispararAmetralladoraLibreAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                         float factor);
void DispararAmetralladoraLibreAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                      float factor);
void DispararAmetralladoraLibreSilenciosaAPunto(CBicho* actor, const float* punto, int32_t personaje,
                                                int32_t flags, float factor);
bool CanDispararAmetralladoraElevadaAPunto(CBicho* actor, const float* punto, int32_t personaje,
                                           int32_t flags, float factor);
void DispararAmetralladoraElevadaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                        float factor);
bool CanDispararTanqueAPunto(CBicho* actor, const float* punto, float, float, int32_t personaje,
                             int32_t flags, float factor, float k);
void DispararTanqueAPunto(CBicho* actor, const float* punto, float, float, int32_t personaje, int32_t flags,
                          float factor);
bool CanDispararCanon1APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                             float factor);
void DispararCanon1APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
bool CanDispararCanon2APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                             float factor);
void DispararCanon2APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
bool CanDispararCanon3APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                             float factor);
void DispararCanon3APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
void DispararCanon1SilenciosoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                    float factor);
void DispararCanon2SilenciosoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                    float factor);
void DispararCanon3SilenciosoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                    float factor);
bool CanDispararRifleFrancoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                  float factor);
void DispararRifleFrancoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                               float factor);
bool CanDispararRifleFrancoSinImpactoAPunto(CBicho* actor, const float* punto, int32_t personaje,
                                            int32_t flags, float factor);
void DispararRifleFrancoSinImpactoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                         float factor);
bool CanDispararRifleCortoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                 float factor);
void DispararRifleCortoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                              float factor);
bool CanLanzarGranadaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor,
                            float k);
void LanzarGranadaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
bool CanLanzarGranadaDirectaAPunto(CBicho* actor, const float* punto);
void LanzarGranadaDirectaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                float factor);
bool CanDispararBazookaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                              float factor);
void DispararBazookaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
bool CanDispararSubfusilAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                               float factor);
void DispararSubfusilAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                            float factor);
bool CanLanzarCuchilloAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                             float factor);
void LanzarCuchilloAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
bool CanDispararRifleFrancoDirectoABicho(CBicho* actor, CBicho* objetivo);
void DispararRifleFrancoDirectoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                      float factor);
bool CanDispararRifleFrancoDirectoAPunto(CBicho* actor, const float* punto);
void DispararRifleFrancoDirectoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                      float factor);
bool CanLanzarObjetoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
bool CanLanzarObjetoLargoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                float factor);
bool CanDispararPistolaChusmaABicho(CBicho* actor, CBicho* objetivo, int32_t flags, float factor);
void DispararPistolaChusmaABicho(CBicho* actor, CBicho* objetivo, int32_t flags, float factor);
bool CanDispararRifleCortoChusmaABicho(CBicho* actor, CBicho* objetivo, int32_t flags, float factor);
void DispararRifleCortoChusmaABicho(CBicho* actor, CBicho* objetivo, int32_t flags, float factor);
bool CanDispararPistolaChusmaAPunto(CBicho* actor, const float* punto, int32_t flags, float factor);
void DispararPistolaChusmaAPunto(CBicho* actor, const float* punto, int32_t flags, float factor);
void DispararPistolaChusmaSinImpactoAPunto(CBicho* actor, const float* punto, int32_t flags, float factor);
bool CanDispararRifleCortoChusmaAPunto(CBicho* actor, const float* punto, int32_t flags, float factor);
void DispararRifleCortoChusmaAPunto(CBicho* actor, const float* punto, int32_t flags, float factor);
void DispararRifleCortoChusmaSinImpactoAPunto(CBicho* actor, const float* punto, int32_t flags, float factor);
void ExplotarGranadaEnPunto(const float* punto, CSector* sector, int32_t personaje, int32_t flags,
                            float factor);
