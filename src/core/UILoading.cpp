/*
 * One tween drives both the bar and the scene change, so the bar shows elapsed time and not real
 * loading progress. Start calls IsGuide first, which settles the saved state before the next scene
 * is requested.
 */
#include "core/UILoading.h"

#include <string>

#include "core/SaveKeys.h"
#include "engine/platform/Random.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace pond {

using namespace engine;

void UILoading::IsGuide() {
    SaveStore* store = SaveStore::Main();
    if (!store || store->HasKey(SaveKeys::Guide)) return;
    // The player's language choice is a setting, not progress: it outlives the fresh start.
    bool chosen = store->HasKey(SaveKeys::LanguageTypeKey);
    // The language has to be read before DeleteAll. The chosen flag keeps a player without a
    // stored choice from getting an empty one.
    std::string language = store->GetString(SaveKeys::LanguageTypeKey);
    store->DeleteAll();
    if (chosen) store->SetString(SaveKeys::LanguageTypeKey, language);
}

void UILoading::Loading() {
    if (!aniList.empty()) {
        // The index is drawn only from a filled list, and an empty entry simply shows no
        // animation.
        int i = Random::Main().Range(0, (int)aniList.size());
        if (aniList[i]) aniList[i]->SetActive(true);
    }
    Tweens::Value(0, 1, 2.0f,
                  [bar = slider](float v) {
                      if (bar) bar->SetValue(v);
                  })
        .SetTarget(GetObject())
        .SetEase(Ease::Default)
        .OnComplete([] { SceneManager::LoadScene(1); });
}

}  // namespace pond
