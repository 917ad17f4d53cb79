/*
 * Polls the save store twice a second and shows what it reports. Poll takes a notice, turns it
 * into a text key, shows the box and schedules its hiding after showSeconds.
 */
#include "ui/SaveNotice.h"

#include "engine/platform/SaveStore.h"
#include "engine/ui/LayoutBinding.h"

namespace pond {

using namespace engine;

const LayoutBinding<SaveNotice>& SaveNotice::Binding() {
    static const auto b = LayoutBinding<SaveNotice>("SaveNotice")
                              .Field("", &SaveNotice::box)
                              .Field("Text", &SaveNotice::label);
    return b;
}

using engine::SaveStore;

void SaveNotice::Start() {
    InvokeRepeating(
        "Poll", [this] { Poll(); }, 0, 0.5f);
}

void SaveNotice::Poll() {
    SaveStore* store = SaveStore::Main();
    // Checked before TakeNotice, so that no notice is taken while there is no label or box to show
    // it.
    if (!store || !label || !box) return;
    const char* key = nullptr;
    switch (store->TakeNotice()) {
        case SaveStore::Notice::Restored:
            key = "SaveRestored";
            break;
        case SaveStore::Notice::Reset:
            key = "SaveReset";
            break;
        case SaveStore::Notice::WriteFailed:
            key = "SaveWriteFailed";
            break;
        case SaveStore::Notice::WriteRecovered:
            key = "SaveWriteRecovered";
            break;
        default:
            return;
    }
    label->SetKey(key);
    box->SetActive(true);
    // A newer notice gets its full time; the earlier Hide would cut it short.
    CancelInvoke("Hide");
    Invoke(
        "Hide",
        [b = box] {
            if (b) b->SetActive(false);
        },
        showSeconds);
}

}  // namespace pond
