// The running world's answers to the selection volumes and areas: its scenarios, which of them are
// drawn in 3D, and its facades. The world holds no fence, hittable-wall or line lists yet, so those
// answers stay empty.
#pragma once

class CMundo;

// Installed while the world is loaded; only the world that installed them takes them away.
void InstalaServiciosVolumenesMundo(CMundo* mundo);
void QuitaServiciosVolumenesMundo(const CMundo* mundo);
