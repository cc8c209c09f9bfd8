#pragma once

class ScreenHome;
namespace rt {
class Transform;
}

// The home screen on its own canvas, every widget wired; built hidden
// until the screen manager initialises it.
ScreenHome* BuildScreenHome(rt::Transform* parent = nullptr);
