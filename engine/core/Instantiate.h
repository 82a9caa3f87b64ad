#pragma once
// Making live objects from templates: a prefab's object tree or any existing object is cloned (its
// hierarchy, placement and every registered component field, with references inside the cloned tree
// pointing at the clones and references outside it kept) and put into a scene, where it goes live at
// once: Awake and OnEnable now, Start before its first Update.
#include <memory>

#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector.h"

namespace engine {

// A clone of the prefab at the top level of the active scene, where the template is placed.
GameObject& Instantiate(const Prefab& prefab);
// A clone of the prefab at the top level of the active scene, at this world placement.
GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation);
// A clone of the prefab as the last child of `parent`, keeping the template's local placement.
GameObject& Instantiate(const Prefab& prefab, GameObject& parent);

// The same for an existing object: at the top level of the active scene at its world placement...
GameObject& Instantiate(const GameObject& original);
// ...at this world placement...
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation);
// ...or under `parent`, keeping its local placement.
GameObject& Instantiate(const GameObject& original, GameObject& parent);

// The clone itself, in no scene yet (never awake): the root is named "<name>(Clone)". A component of a
// type the registry does not know is left out with an error line.
std::unique_ptr<GameObject> CloneObject(const GameObject& original);

}  // namespace engine
