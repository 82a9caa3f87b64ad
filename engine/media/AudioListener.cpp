/*
 * Counts the listeners that are enabled on active objects, and logs a debug line when one is
 * enabled while the count is above one.
 */
#include "engine/media/AudioListener.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

int AudioListener::EnabledCount() {
    int count = 0;
    for (AudioListener* l : Scenes().FindObjectsOfType<AudioListener>()) {
        if (l->isActiveAndEnabled()) ++count;
    }
    return count;
}

void AudioListener::OnEnable() {
    const int count = EnabledCount();
    if (count > 1) Log::Debug("{} audio listeners are enabled; the newest one hears", count);
}

}  // namespace engine
