// The camera and the widened map drawing. Not built yet: nothing is drawn.
#include "overworld/field_camera.h"


void DrawWholeMapView(void)
{
}

void MoveTilemapCameraToUpperLeftCorner(void)
{
}
