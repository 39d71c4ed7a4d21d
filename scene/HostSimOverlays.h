#pragma once

namespace scene {

/// Gives the desktop host simulator the scene data of its overlays: the simulated rewarded video
/// ("hostVideo": count-down and skip button) and interstitial ("hostInterstitial": count-down and
/// close button), each a modal canvas over every screen.
void provideHostSimOverlays();

}  // namespace scene
