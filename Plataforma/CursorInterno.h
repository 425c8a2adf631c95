// Layer-internal: cursor state kept from the host's events.
#pragma once

namespace plat::interno {

void SetPosicionRatonCliente(int x, int y);
void SetRatonDentro(bool dentro);
void AcumulaMovimientoRaton(int dx, int dy, int dz);
void LimpiaCaptura(); // the window went away
bool HayCaptura();

} // namespace plat::interno
