// Online play, as the save code sees it.
#pragma once

// Called by every party save: inside an online world the offline return
// position becomes the continue-game warp.
void PcOnlineOnSave(void);

// The online presence update, run every frame by the field's first callback.
// Not built yet.
void Online_OverworldUpdate(void);
