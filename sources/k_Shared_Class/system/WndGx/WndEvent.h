// WndEvent: one window event, queued by the window and handed down its box
// tree. Points are window pixels, origin at the lower left, y upwards.
//
// Kinds the toolkit reads: 1 press, 2 release, 7 pointer move, 8 press that
// can start a drag and drop, 10 drag step, 12 drop of the exchange file's
// cell, 14 second press kind, 16 pointer left, 21 wheel step; 3, 5, 9 and 13
// are pointer events a scroll view drops outside its box.
#pragma once

#include <cstdint>

class WndEvent {
public:
    virtual ~WndEvent() {}

    std::int32_t Kind = 0;
    float X = 0;
    float Y = 0;
    float WheelDelta = 0;
    // With kind 12: handled as a drop inside the window without reading the
    // dropped cell first.
    std::uint8_t DropInside = 0;
};
