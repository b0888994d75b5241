// Mouse and keyboard input of a tool: the message keys and channels of
// ToolData::MouseInput and KeyboardInput, the qualifier bits, and the drag
// loop of the editor window the press came from.
#pragma once

#include "platform/host/sdk/HostTable.h"

// Keys of the input message container.
enum : Int32 {
    BFM_INPUT_X = 0x69707678,
    BFM_INPUT_Y = 0x69707679,
    BFM_INPUT_QUALIFIER = 0x69707161,
    BFM_INPUT_CHANNEL = 0x69706361,
};

// Channels.
enum : Int32 {
    BFM_INPUT_MOUSELEFT = 1,
    BFM_INPUT_MOUSERIGHT = 2,
    BFM_INPUT_MOUSEMOVE = 101,
    KEY_ESC = 0xF11B,
};

// Qualifier bits.
enum : Int32 {
    QSHIFT = 1,
    QCTRL = 2,
};

// The drag: its button code and flags, and the answers of its steps.
enum : Int32 {
    KEY_MLEFT = 0xF000,
    MOUSEDRAGFLAGS_DONTHIDEMOUSE = 1,
    MOUSEDRAGFLAGS_NOMOVE = 2,
    MOUSEDRAGRESULT_ESCAPE = 1,
    MOUSEDRAGRESULT_FINISHED = 2,
    MOUSEDRAGRESULT_CONTINUE = 3,
};

// GetCursorInfo: the container's id when the host removes the cursor, and
// the key of the cursor it answers.
enum : Int32 {
    BFM_CURSORINFO_REMOVE = 0x6369726D,
    RESULT_CURSOR = 1,
};

class EditorWindow {
public:
    EditorWindow() = delete;
    ~EditorWindow() = delete;
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    void MouseDragStart(Int32 button, Float x, Float y, Int32 flags) { OrbakHost().MouseDragStart(this, button, x, y, flags); }
    // One step: the motion since the last, and the channels; CONTINUE while
    // the button is held.
    Int32 MouseDrag(Float* dx, Float* dy, BaseContainer* channels) { return OrbakHost().MouseDrag(this, dx, dy, channels); }
    // ESCAPE when the user cancelled the drag.
    Int32 MouseDragEnd() { return OrbakHost().MouseDragEnd(this); }
};
