// UiSKey: a key field. Shows a class key as the class's name and the key in
// hexadecimal, and sets a new key when a cell is dropped on it: the dropped
// cell's class key. It reaches the key only through a message it owns (a
// U64Cell kind that reads the key from its target and hands a new one over)
// and a followed target.
#pragma once

#include <cstdint>
#include <string>

#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Ui/UiBox.h"

class UiSKey : public UiBox {
    CELL_HEAD_CLASS(UiSKey, UiBox)

    UiSKey();
    ~UiSKey() override;

    void Refresh() override;
    void RefreshMinSize() override;
    void Draw() override;
    // Kind 12 is a drop; every other kind is the box's.
    bool ProcessWndEvent(const WndEvent& ev) override;
    // Edges included.
    bool HitTest(const WndEvent& ev) const override;

    // The key the target holds; 0 without a message, a class for it or a
    // live target.
    std::uint64_t ReadKey() const;
    // "name (0x...)", "no cell (0x0...)" or "invalid key (0x...)".
    static std::string KeyText(std::uint64_t key);

    SObject<Cell> m_key_msg;
    SSlave<Cell> m_key_target;
    SObject<MeshGx> m_back_mesh;
    SObject<MeshGx> m_caption_mesh;
};
