// The host's materials: a document keeps them in a list of their own. A
// material of type 5703 has a colour channel (0) whose colour is parameter
// 2100.
#pragma once

#include "platform/host/sdk/BaseList2D.h"

class BaseChannel {
public:
    ORBAK_HOST_OBJECT(BaseChannel);
};

enum : Int32 {
    CHANNEL_COLOR = 0,
    MATERIAL_COLOR_COLOR = 2100,
};

class BaseMaterial : public BaseList2D {
public:
    ORBAK_HOST_OBJECT(BaseMaterial);

    // Null when refused.
    static BaseMaterial* Alloc(Int32 type) { return OrbakHost().MaterialAlloc(type); }
    static void Free(BaseMaterial*& material)
    {
        if (material)
            OrbakHost().FreeNode(material);
        material = nullptr;
    }
    BaseMaterial* GetNext() const { return static_cast<BaseMaterial*>(GeListNode::GetNext()); }
    BaseMaterial* GetPred() const { return static_cast<BaseMaterial*>(GeListNode::GetPred()); }
    // Null when the material has no such channel.
    BaseChannel* GetChannel(Int32 id) { return OrbakHost().GetChannel(this, id); }
};
