// What a unit distracting a soldier tells him, and what he answers: the codes and the point that goes
// with an order to look or to go.
#pragma once

class CSector;

// To the soldier: you are being distracted (data: the unit); go to the point; look at the point.
constexpr int MSG_DISTRAIDO = 84;
constexpr int MSG_DISTRAIDO_VE_A_PUNTO = 89;
constexpr int MSG_DISTRAIDO_MIRA_PUNTO = 90;
// To the unit: the soldier will not be addressed; a soldier's special sight has seen the unit.
constexpr int MSG_DISTRACCION_RECHAZADA = 86;
constexpr int MSG_DISTRACCION_VISTO = 87;

struct CPuntoDistraccion {
    float pos[3] = {};
    CSector* sector = nullptr;
};
