// Every query rebuilds the node table from the object's children and `links`: a level's graph has a
// few dozen nodes and the walkers ask rarely (when they plan), so there is no cache to fall out of date
// when a level designer or a test moves or adds nodes. For the data check, a node in no link is
// reported by name, and each part of the linked nodes apart from the first is reported once, by its
// first node.
#include "packages/character/NavigationGraph.h"

#include <limits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "packages/character/PathFinder.h"
#include "packages/character/Sight.h"

namespace pkg::character {

// The graph as numbered nodes. The vectors run in parallel: entry i of each describes node i, and
// `neighbours` holds such numbers too. The object pointers are not owned and serve only the query
// that built the table.
struct NavigationGraph::Table {
    std::vector<std::string> names;
    std::vector<engine::GameObject*> objects;
    std::vector<engine::Vector3> positions;
    std::vector<std::vector<int>> neighbours;
    std::unordered_map<std::string, int> index;

    int Find(std::string_view name) const {
        auto it = index.find(std::string(name));
        return it == index.end() ? -1 : it->second;
    }
};

// Serves both queries and the data check. Without `problems` the same nodes and links are dropped,
// but silently, and the search for separate parts is not run.
NavigationGraph::Table NavigationGraph::Build(std::vector<Problem>* problems) const {
    Table table;
    auto report = [&](std::string node, std::string field, std::string message) {
        if (problems) problems->push_back({std::move(node), std::move(field), std::move(message)});
    };
    if (!HasOwner()) return table;
    for (const auto& child : gameObject().children()) {
        // A destroyed child can still be in the list; it must neither become a node nor claim a
        // name.
        if (child->IsDestroyed()) continue;
        if (table.index.contains(child->name())) {
            report(child->Path(), "",
                   "a second node named \"" + child->name() + "\": links reach only the first");
            continue;
        }
        // The size before the push is the number the new node gets, so this must come ahead of the
        // push_backs.
        table.index.emplace(child->name(), static_cast<int>(table.names.size()));
        table.names.push_back(child->name());
        table.objects.push_back(child.get());
        table.positions.push_back(child->transform().position());
    }
    // Sized for every node, so a node without links has an empty list and can be indexed like the
    // others.
    table.neighbours.resize(table.names.size());
    std::vector<bool> linked(table.names.size(), false);
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::string field = "links[" + std::to_string(i) + "]";
        const auto& link = links[i];
        if (link.size() != 2) {
            report("", field,
                   "expected a pair of node names, found " + std::to_string(link.size()) + " names");
            continue;
        }
        const int a = table.Find(link[0]);
        const int b = table.Find(link[1]);
        bool known = true;
        // Both ends are looked at before giving up, so a link with two unknown names yields two
        // reports.
        for (int end = 0; end < 2; ++end) {
            if ((end == 0 ? a : b) >= 0) continue;
            report("", field,
                   "no node named \"" + link[end] + "\" (the nodes are the children of the graph)");
            known = false;
        }
        if (!known) continue;
        // A self-link does not mark its node as linked, so a node with no other link is also
        // reported as unreached.
        if (a == b) {
            report("", field, "links node \"" + link[0] + "\" to itself");
            continue;
        }
        // Entered at both ends, because links are walkable both ways. A pair listed twice makes
        // each node appear twice among the other's neighbours.
        table.neighbours[a].push_back(b);
        table.neighbours[b].push_back(a);
        linked[a] = linked[b] = true;
    }
    if (!problems) return table;

    if (table.names.empty()) {
        report("", "", "the graph has no nodes (its children are the nodes)");
        return table;
    }
    // A lone node needs no link, so it is not reported.
    if (table.names.size() == 1) return table;
    const int count = static_cast<int>(table.names.size());
    for (int i = 0; i < count; ++i) {
        if (!linked[i])
            report(table.objects[i]->Path(), "", "no link reaches node \"" + table.names[i] + "\"");
    }
    // Linked nodes fall into parts; the part of the first linked node is the graph proper.
    std::vector<bool> reached(count, false);
    // With nodes A to E and links A-B and C-D, A becomes the root, C is reported once for its
    // part, and E, having no link, was already reported above and is skipped here.
    int root = -1;
    for (int start = 0; start < count; ++start) {
        if (!linked[start] || reached[start]) continue;
        if (root < 0)
            root = start;
        else
            report(table.objects[start]->Path(), "",
                   "node \"" + table.names[start] +
                       "\" and the nodes linked with it cannot be reached from \"" + table.names[root] +
                       "\": no link joins the two parts");
        // Floods the whole part from its first node. Nodes are marked when pushed, not when
        // popped, so each enters the stack once even when links form a loop.
        std::vector<int> stack{start};
        reached[start] = true;
        while (!stack.empty()) {
            const int node = stack.back();
            stack.pop_back();
            for (int next : table.neighbours[node]) {
                if (reached[next]) continue;
                reached[next] = true;
                stack.push_back(next);
            }
        }
    }
    return table;
}

engine::GameObject* NavigationGraph::FindNode(std::string_view name) const {
    const Table table = Build(nullptr);
    const int i = table.Find(name);
    return i < 0 ? nullptr : table.objects[i];
}

std::optional<engine::Vector3> NavigationGraph::NodePosition(std::string_view name) const {
    if (engine::GameObject* node = FindNode(name)) return node->transform().position();
    return std::nullopt;
}

std::vector<NavigationGraph::Node> NavigationGraph::Nodes() const {
    const Table table = Build(nullptr);
    std::vector<Node> nodes;
    for (std::size_t i = 0; i < table.names.size(); ++i)
        nodes.push_back({table.names[i], table.positions[i]});
    return nodes;
}

std::vector<std::string> NavigationGraph::Neighbours(std::string_view name) const {
    const Table table = Build(nullptr);
    std::vector<std::string> out;
    const int i = table.Find(name);
    if (i < 0) return out;
    for (int next : table.neighbours[i]) out.push_back(table.names[next]);
    return out;
}

std::string NavigationGraph::NearestNode(engine::Vector3 position, const NodeFilter& accept) const {
    const Table table = Build(nullptr);
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < table.names.size(); ++i) {
        const float distance = PlanarDistance(position, table.positions[i]);
        // Distance is tested first, so `accept` is asked only about nodes that would beat the best
        // so far. On a tie the earlier child stays.
        if (distance >= bestDistance) continue;
        if (accept && !accept(table.names[i], table.positions[i])) continue;
        best = static_cast<int>(i);
        bestDistance = distance;
    }
    return best < 0 ? std::string() : table.names[best];
}

std::string NavigationGraph::NearestNodeTo(const engine::GameObject& object) const {
    return NearestNode(object.transform().position());
}

std::vector<std::string> NavigationGraph::FindPath(std::string_view from, std::string_view to,
                                                   const LinkFilter& usable) const {
    const Table table = Build(nullptr);
    PathFinder::LinkFilter filter;
    // Translates node numbers back to names for the caller's filter. Capturing by reference is
    // enough, as the filter is used only during this call. Without `usable` the filter stays empty
    // and PathFinder takes every link.
    if (usable) filter = [&](int a, int b) { return usable(table.names[a], table.names[b]); };
    std::vector<std::string> path;
    // An unknown name arrives as -1, which PathFinder answers with an empty route.
    for (int node :
         PathFinder::FindPath(table.positions, table.neighbours, table.Find(from), table.Find(to), filter))
        path.push_back(table.names[node]);
    return path;
}

std::vector<NavigationGraph::Problem> NavigationGraph::Problems() const {
    std::vector<Problem> problems;
    // Run for its reports alone; the table is dropped.
    Build(&problems);
    return problems;
}

void NavigationGraph::Reflect(engine::TypeBuilder<NavigationGraph>& t) {
    t.Field("links", &NavigationGraph::links)
        .Check([](const NavigationGraph& graph, engine::LoadContext& ctx) {
            // Copied first, because the loop points the context at other objects and the path is
            // needed again afterwards.
            const std::string graphPath = ctx.objectPath();
            for (const Problem& problem : graph.Problems()) {
                ctx.SetObjectPath(problem.node.empty() ? graphPath : problem.node);
                // A field such as "links[2]" is shown as "NavigationGraph.links[2]".
                ctx.SetField(problem.field.empty() ? "" : "NavigationGraph." + problem.field);
                ctx.Error(problem.message);
            }
            // Put back so that later errors are not laid to the last problem's node.
            ctx.SetObjectPath(graphPath);
            ctx.SetField("");
        });
}

}  // namespace pkg::character
