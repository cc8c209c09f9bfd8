#pragma once

class LoadingManager;

// The loading overlay: a full-screen picture, the game's title and a
// progress bar on the topmost canvas, with the LoadingManager that drives
// it. Its manager starts loading "GameScene" as soon as it is built.
LoadingManager* BuildLoadingOverlay();
