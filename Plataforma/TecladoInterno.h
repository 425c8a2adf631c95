// Layer-internal: host scancodes to virtual keys (Spanish key positions) and the two key tables.
#pragma once

namespace plat::interno {

int VkDesdeScancode(int scancode); // 0 for keys the game never sees
int ScancodeDesdeVk(int vk);       // 0 when no key gives that code

// Physical table, updated as host events are translated.
bool IsTeclaAsincrona(int vk);
void SetTeclaAsincrona(int vk, bool pulsada);
// Message table, updated as key and button messages leave the queue.
void SetTeclaSincrona(int vk, bool pulsada);
void LimpiaTeclas();

} // namespace plat::interno
