#pragma once
// Dear ImGui with its internal API (item registration, button behaviour, draw-list splitting)
// and its vector operators. Every ui file includes ImGui through here.
#ifndef IMGUI_DEFINE_MATH_OPERATORS
#define IMGUI_DEFINE_MATH_OPERATORS
#endif
#include <imgui.h>
#include <imgui_internal.h>
