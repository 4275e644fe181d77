#pragma once

// Picks, before the application starts, how windows and pages are drawn. On a
// machine without a GPU, OpenGL could only be a software rasterizer, and Qt's
// own software drawing starts faster and takes less memory; where a GPU is
// present, OpenGL stays, since decoded video wants it. Settings the user made
// in the environment are kept. Returns whether OpenGL was switched off.
bool choose_drawing();
