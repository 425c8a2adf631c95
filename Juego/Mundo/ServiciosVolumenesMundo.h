// The running world's answers to the selection volumes and areas: its scenarios, which of them are
// drawn in 3D, its facades, its fences and its hittable walls. The world keeps no line objects, so
// that answer stays empty.
#pragma once

class CMundo;

// Installed while the world is loaded; only the world that installed them takes them away.
void InstalaServiciosVolumenesMundo(CMundo* mundo);
void QuitaServiciosVolumenesMundo(const CMundo* mundo);
