/*
 * Makes the widget classes known to a runtime by name and gives it the two modules that pass
 * pointer, controller and shortcut input to them.
 */
#include "engine/ui/InstallUi.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRouter.h"
#include "engine/ui/VerticalLayout.h"

namespace engine {

void InstallUi(Runtime& runtime) {
    TypeRegistry& types = runtime.Types();
    types.Component<Text>("Text");
    types.Component<Image>("Image");
    types.Component<Button>("Button");
    types.Component<Slider>("Slider");
    types.Component<Toggle>("Toggle");
    types.Component<KeyShortcut>("KeyShortcut");
    types.Component<VerticalLayout>("VerticalLayout");
    // Each module is added only when the runtime lacks one, since a second router would handle the
    // same press again.
    if (!runtime.TryGet<UiRouter>()) runtime.AddModule(std::make_unique<UiRouter>(runtime));
    if (!runtime.TryGet<KeyShortcutRouter>()) runtime.AddModule(std::make_unique<KeyShortcutRouter>(runtime));
}

}  // namespace engine
