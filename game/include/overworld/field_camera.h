// The camera and the widened map drawing.
#pragma once
#include "vnt/types.h"

void DrawWholeMapView(void);
void MoveTilemapCameraToUpperLeftCorner(void);
