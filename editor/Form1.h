/*
 * Lays out the main window and gives each control its starting content. The text boxes are the
 * live store of the values: a build reads Text1 to Text5 directly, with no model in between.
 * Controls are constructed in declaration order with picback as their parent, so picback has to
 * stay above them, and moving a declaration also changes what covers what.
 */
#pragma once
// The main window: six fields and three picture buttons on the skinned panel.
#include "editor/Pictures.h"
#include "platform/autonew.h"
#include "platform/forms.h"
#include "skin/cGfX.h"

class Form1 final : public tk::Form {
public:
    Form1();
    void Load() override;

    // Load hands it picback to shape the window, and startDrag uses the same object to move it.
    tk::AutoNew<cGfX> gfx;

    // Back to front. Positions inside picback are relative to its inner area.
    tk::PictureBox picback{*this, {.rect = {0, 0, 6135, 4455}, .picture = pictures::Load(pictures::Background), .tabIndex = 0}};

    // Each frame belongs to a text box of the same grid cell, placed 120 units further right and
    // down: Image3 at 240, 960 surrounds Text1 at 360, 1080. Move the two together, along with the
    // label 240 units above the frame.
    tk::Image Image3{picback, {.rect = {240, 960, 1740, 465}, .picture = pictures::Load(pictures::FieldFrame), .stretch = true}};
    tk::Image Image4{picback, {.rect = {240, 1920, 1740, 465}, .picture = pictures::Load(pictures::FieldFrame), .stretch = true}};
    tk::Image Image5{picback, {.rect = {240, 2880, 1740, 465}, .picture = pictures::Load(pictures::FieldFrame), .stretch = true}};
    tk::Image Image6{picback, {.rect = {2760, 960, 1740, 465}, .picture = pictures::Load(pictures::FieldFrame), .stretch = true}};
    tk::Image Image7{picback, {.rect = {2760, 1920, 1740, 465}, .picture = pictures::Load(pictures::FieldFrame), .stretch = true}};
    tk::Image Image9{picback, {.rect = {2760, 2880, 1740, 465}, .picture = pictures::Load(pictures::FieldFrame), .stretch = true}};

    tk::Label Label5{picback, {.rect = {360, 720, 975, 255}, .caption = "Server Name", .font = {"Tahoma", 8.25}, .tabIndex = 12}};
    tk::Label Label6{picback, {.rect = {360, 1680, 375, 255}, .caption = "Port", .font = {"Tahoma", 8.25}, .tabIndex = 11}};
    tk::Label Label7{picback, {.rect = {360, 2640, 1215, 255}, .caption = "Maximale Spieler", .font = {"Tahoma", 8.25}, .tabIndex = 10}};
    tk::Label Label8{picback, {.rect = {2760, 720, 975, 255}, .caption = "Admin Port", .font = {"Tahoma", 8.25}, .tabIndex = 9}};
    tk::Label Label9{picback, {.rect = {2760, 1680, 1095, 255}, .caption = "Respawn Zeit:", .font = {"Tahoma", 8.25}, .tabIndex = 8}};
    tk::Label Label11{picback, {.rect = {2760, 2640, 1095, 255}, .caption = "Author", .font = {"Tahoma", 8.25}, .tabIndex = 7}};

    tk::Label Label1{picback, {.rect = {120, 120, 1455, 255}, .caption = ToolTitle, .font = {"Tahoma", 9}, .tabIndex = 13}};
    // Has no caption because it serves as the drag area across the top; declared after Label1, it
    // lies in front of the title.
    tk::Label Label2{picback, {.rect = {0, 0, 5895, 375}, .caption = "", .tabIndex = 14}};

    // Each button is an image plus a caption label offset by 120 units both ways, paired in the
    // constructor: Image1 with Label3, Image2 with Label4, Image8 with Label10.
    tk::Image Image1{picback, {.rect = {4800, 3720, 900, 345}, .picture = pictures::Load(pictures::SmallReleased), .stretch = true}};
    tk::Image Image2{picback, {.rect = {4800, 3240, 900, 345}, .picture = pictures::Load(pictures::SmallReleased), .stretch = true}};
    // Needs no stretching: at 15 units to the pixel, 1500 by 345 is 100 by 23 pixels, the size of
    // a wide frame.
    tk::Image Image8{picback, {.rect = {3000, 3720, 1500, 345}, .picture = pictures::Load(pictures::WideReleased), .stretch = false}};
    tk::Label Label3{picback, {.rect = {4920, 3840, 495, 255}, .caption = "Close", .font = {"Tahoma", 9}, .tabIndex = 16}};
    tk::Label Label4{picback, {.rect = {4920, 3360, 495, 255}, .caption = "About", .font = {"Tahoma", 9}, .tabIndex = 15}};
    tk::Label Label10{picback, {.rect = {3360, 3840, 735, 255}, .caption = "Erstellen", .font = {"Tahoma", 9}, .tabIndex = 17}};

    // These starting texts are real values, not hints: a build with untouched fields writes
    // "ServerPort 22003" from Text2 and "MaxPlayers 16" from Text3.
    tk::TextBox Text1{picback, field({360, 1080}, "Utilitled Tarnok Server", 6)};
    tk::TextBox Text2{picback, field({360, 2040}, "22003", 5)};
    tk::TextBox Text3{picback, field({360, 3000}, "16", 4)};
    tk::TextBox Text4{picback, field({2880, 1080}, "44003", 3)};
    tk::TextBox Text5{picback, field({2880, 2040}, "0", 2)};
    // WindowSources::field has no case for this box, so typing here does not change the built
    // text.
    tk::TextBox Text6{picback, field({2880, 3000}, "Dein Nick/Name", 1)};

private:
    struct At { int left, top; };
    // Static, so the initializers above can call it while the form is still under construction; it
    // uses nothing but its arguments.
    static tk::TextBoxDesign field(At at, const char* text, short tabIndex);

    void startDrag();
};
