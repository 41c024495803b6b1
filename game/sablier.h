// The hourglass countdown of the claims and of the player's spelling.
#pragma once

void SablierAffiche();
void SablierCache();
