#pragma once
// The walkable layout of a level for the autoplay bot and scripted `goto` moves: the children of the
// graph's object are its nodes (a unique name and a position on the floor), and `links` joins pairs of
// them by name, each a straight walk clear of walls (a door on the way is fine: walkers open it).
// In a scene file:
//
//   { "name": "NavGraph", "components": [ { "type": "NavigationGraph",
//       "links": [ ["Cell_A", "Hall_1"], ["Hall_1", "Yard_NE"] ] } ],
//     "children": [ { "name": "Cell_A", "transform": { "position": [2, 0, 3] } }, ... ] }
//
// Loading reports a link that is not a pair, a link naming an unknown node, two nodes of one name and
// a node no link reaches; at run time such links are left out and the first node of a name counts.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"

namespace pkg::character {

class NavigationGraph : public engine::Component {
  public:
    // Pairs of node names; walkable both ways.
    std::vector<std::vector<std::string>> links;

    // Whether the walk from node `a` to node `b` may be used (see FindPath).
    using LinkFilter = std::function<bool(const std::string& a, const std::string& b)>;
    // Whether a node may be chosen (see NearestNode).
    using NodeFilter = std::function<bool(const std::string& name, engine::Vector3 position)>;

    // A data problem: the node object it concerns (empty for the graph itself), the field, and what is wrong.
    struct Problem {
        std::string node;
        std::string field;
        std::string message;
    };

    // The node object of that name; nullptr when there is none.
    engine::GameObject* FindNode(std::string_view name) const;
    // The world position of a node; empty when there is none of that name.
    std::optional<engine::Vector3> NodePosition(std::string_view name) const;
    // A node as the graph reads it.
    struct Node {
        std::string name;
        engine::Vector3 position;  // in the world
    };
    // Every node, in child order (a repeated name once).
    std::vector<Node> Nodes() const;
    // The nodes linked to a node, in link order.
    std::vector<std::string> Neighbours(std::string_view name) const;

    // The node closest to `position` on the ground plane among those `accept` allows (all by default);
    // empty when there is none.
    std::string NearestNode(engine::Vector3 position, const NodeFilter& accept = {}) const;
    // The node closest to where `object` stands.
    std::string NearestNodeTo(const engine::GameObject& object) const;
    // The shortest walk from node `from` to node `to` over links `usable` allows, both ends included
    // ({from} when they are the same node); empty when a name is unknown or no walk joins them.
    std::vector<std::string> FindPath(std::string_view from, std::string_view to,
                                      const LinkFilter& usable = {}) const;

    // Everything wrong with the graph's data, in the order the loader reports it.
    std::vector<Problem> Problems() const;

    static void Reflect(engine::TypeBuilder<NavigationGraph>& t);

  private:
    struct Table;
    Table Build(std::vector<Problem>* problems) const;
};

}  // namespace pkg::character
