// The cost report: frame lines and the assembler's section summary in,
// the text of `nobu --size` out (report.h describes the formats).
#include "driver/report.h"

#include "driver/driver.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace nobu::report {

namespace {

// There is no trailing blank here, so parse_frame_line compares the whole first word as well:
// "*@frame" passes, a longer word that begins the same way does not.
constexpr std::string_view FRAME_MARK = "*@frame";
// This callee word stands for a call whose target the compiler can't name. It sets
// Frame::through_pointer and never becomes a callee name, so the graph gets no edge for it.
constexpr std::string_view POINTER_CALLEE = "*";
constexpr std::string_view XIRQ_VECTOR = "__vector_xirq";
// A deepest path is shown up to this many functions, then "...".
constexpr std::size_t PATH_SHOWN = 32;

// The carriage return counts as blank so that a line ending in CR LF doesn't leave a CR stuck to
// its last word, which would then match no name.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words are views into `line`, so the text behind it must outlive them. Runs of blanks
// separate words, and a line of blanks gives an empty vector.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        // With blanks at the end of the line the inner loops stop with i == start; the test keeps
        // that from becoming an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Succeeds only when the whole text is digits of the base and the number is at most `limit`;
// `value` is untouched otherwise. Ten digits fit 64 bits even in base 16, so the limit is checked
// on the true number before it is narrowed. A sign is refused, since from_chars into an unsigned
// type takes none.
bool parse_number(std::string_view text, int base, std::uint32_t limit, std::uint32_t& value) {
    if (text.empty() || text.size() > 10) return false;
    std::uint64_t parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, base);
    if (ec != std::errc() || end != text.data() + text.size() || parsed > limit) return false;
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

// "$XXXX": an address of the summary, at most $10000 (one past the top).
bool parse_address(std::string_view text, std::uint32_t& value) {
    return text.size() > 1 && text[0] == '$' && parse_number(text.substr(1), 16, 0x10000, value);
}

}  // namespace

// Takes "*@frame NAME BYTES [interrupt] calls CALLEE...", for example "*@frame _main 12 calls _f
// *": 12 bytes, one callee and a call through a pointer. `error` is set only for a malformed line.
// Name and bytes are stored after the checks pass, so a malformed line leaves no half-filled name
// in the frame.
LineKind parse_frame_line(std::string_view line, Frame& frame, std::string& error) {
    if (!line.starts_with(FRAME_MARK)) return LineKind::other;
    std::vector<std::string_view> words = words_of(line);
    // words[0] exists because the line begins with the mark, which has no blank in it.
    if (words[0] != FRAME_MARK) return LineKind::other;  // "*@framework": a plain comment
    frame = Frame{};
    std::uint32_t bytes = 0;
    std::size_t i = 3;
    // Four words are the least a line can have: mark, name, byte count and "calls". A function
    // that calls nothing ends there.
    if (words.size() < 4) {
        error = "frame line needs a name, a byte count and \"calls\"";
    } else if (!parse_number(words[2], 10, 0xFFFF, bytes)) {
        error = "bad byte count \"" + std::string(words[2]) + "\" in frame line";
    } else {
        if (words[i] == "interrupt") {
            frame.interrupt = true;
            ++i;
        }
        // The bound is needed after "interrupt": "*@frame _f 4 interrupt" has four words and
        // passes the first check, but i is now 4, one past the last word.
        if (i >= words.size() || words[i] != "calls") {
            error = "frame line needs \"calls\" after the byte count";
        } else {
            frame.name = std::string(words[1]);
            frame.bytes = static_cast<int>(bytes);
            for (++i; i < words.size(); ++i) {
                if (words[i] == POINTER_CALLEE) {
                    frame.through_pointer = true;
                } else if (std::find(frame.callees.begin(), frame.callees.end(), words[i]) == frame.callees.end()) {
                    // A callee named twice is kept once, so the graph has one edge per caller and
                    // callee.
                    frame.callees.emplace_back(words[i]);
                }
            }
            return LineKind::frame;
        }
    }
    return LineKind::malformed;
}

// Adds to `set` and never clears it, so several files can be gathered by calling this for each. A
// malformed line becomes a problem with file and line number, counted from 1, and reading goes on
// with the next line.
void read_frames(std::string_view text, std::string_view file, bool library, FrameSet& set) {
    int number = 0;
    while (!text.empty()) {
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++number;
        Frame frame;
        std::string error;
        switch (parse_frame_line(line, frame, error)) {
        case LineKind::frame:
            frame.library = library;
            set.frames.push_back(std::move(frame));
            break;
        case LineKind::malformed:
            set.problems.push_back(std::string(file) + ":" + std::to_string(number) + ": " + error);
            break;
        case LineKind::other:
            // The XIRQ handler is known by its vector equate, such as "__vector_xirq equ
            // _handler", not by its frame line. The name is collected here and matched with the
            // frames later, in measure_build_stack.
            if (line.starts_with(XIRQ_VECTOR)) {
                std::vector<std::string_view> words = words_of(line);
                // starts_with also lets longer labels through, so the first word is compared
                // whole.
                if (words.size() >= 3 && words[0] == XIRQ_VECTOR && words[1] == "equ")
                    set.xirq_handlers.emplace_back(words[2]);
            }
            break;
        }
    }
}

// Takes "section 1 first $0000 end $0120 bytes 288", with "load $XXXX" after it when the contents
// are stored at another address than they run at. `end` is one past the last byte, which is why
// $10000 is allowed. `section` is written only on success, so a line of other output leaves it
// alone.
bool parse_section_line(std::string_view line, Section& section) {
    std::vector<std::string_view> words = words_of(line);
    if (words.size() != 8 && words.size() != 10) return false;
    Section parsed;
    std::uint32_t number = 0;
    // Evaluation stops at the first mismatch. What was parsed until then stays in the local
    // `parsed` and is dropped.
    bool good = words[0] == "section" && parse_number(words[1], 10, 255, number) && words[2] == "first" &&
                parse_address(words[3], parsed.first) && words[4] == "end" && parse_address(words[5], parsed.end) &&
                words[6] == "bytes" && parse_number(words[7], 10, 0x10000, parsed.bytes) &&
                parsed.first <= parsed.end;
    if (good && words.size() == 10) {
        parsed.loaded = true;
        good = words[8] == "load" && parse_address(words[9], parsed.load);
    }
    if (!good) return false;
    parsed.number = static_cast<int>(number);
    section = parsed;
    return true;
}

namespace {

// The area of the map that holds all of [first, first + size), or
// `outside` when the range crosses areas or leaves the map.
memory_map::Area area_of_range(const memory_map::Map& map, std::uint32_t first, std::uint32_t size) {
    // Size 0 is turned away first because first + 0 - 1 would name the byte before the range, or
    // wrap at address 0. The second test also makes the 16-bit casts below exact: $FF00 with size
    // $100 ends at $FFFF and passes, size $101 does not.
    if (size == 0 || first + size - 1 > 0xFFFF) return memory_map::Area::outside;
    std::uint32_t last = first + size - 1;
    memory_map::Area area = memory_map::area_of(map, static_cast<std::uint16_t>(first));
    return memory_map::area_of(map, static_cast<std::uint16_t>(last)) == area ? area : memory_map::Area::outside;
}

// Whether the range lies in a section that itself sits in ROM and is not copied from elsewhere.
// measure_memory counts such a section by its own bytes, so an image inside it must not be counted
// again.
bool inside_rom_section(const std::vector<Section>& sections, const memory_map::Map& map, std::uint32_t first,
                        std::uint32_t size) {
    for (const Section& section : sections) {
        if (section.loaded || area_of_range(map, section.first, section.end - section.first) != memory_map::Area::rom)
            continue;
        // Both ends are exclusive, so an image may end exactly with the section: $8F00 with size
        // $100 is inside $8000 to $9000.
        if (first >= section.first && first + size <= section.end) return true;
    }
    return false;
}

// Whatever is neither ROM nor RAM goes to `elsewhere`, including a range that crosses areas, so no
// bytes drop out of the report.
void count_in(MemoryUse& use, memory_map::Area area, std::uint32_t bytes) {
    if (area == memory_map::Area::rom) {
        use.rom += bytes;
    } else if (area == memory_map::Area::ram) {
        use.ram += bytes;
    } else {
        use.elsewhere += bytes;
    }
}

}  // namespace

// The area comes from the section's extent, the amount from its byte count. A loaded section is
// charged twice, where it runs and where its image is stored: 20 bytes of initialised variables
// cost 20 bytes of RAM and 20 of ROM.
MemoryUse measure_memory(const std::vector<Section>& sections, const memory_map::Map& map) {
    MemoryUse use;
    // Starting at the first RAM byte leaves the whole RAM as stack room when no section lies in
    // RAM.
    use.variables_end = map.ram.first;
    for (const Section& section : sections) {
        if (section.bytes == 0) continue;
        memory_map::Area area = area_of_range(map, section.first, section.end - section.first);
        count_in(use, area, section.bytes);
        // The highest end wins, whatever order the sections come in. stack_lines takes the RAM
        // from here up as the room for the stack.
        if (area == memory_map::Area::ram) use.variables_end = std::max(use.variables_end, section.end);
        if (!section.loaded) continue;
        memory_map::Area image = area_of_range(map, section.load, section.bytes);
        if (image == memory_map::Area::rom && inside_rom_section(sections, map, section.load, section.bytes)) continue;
        count_in(use, image, section.bytes);
    }
    return use;
}

namespace {

// The call graph: one node per function with a frame line, and the
// components of its strongly connected parts (a cycle is recursion).
struct Graph {
    // These point into the vector given to build_graph, which must outlive the graph and not grow
    // while it is in use.
    std::vector<const Frame*> nodes;
    // Function name to position in `nodes`. The transparent comparison lets find take a name that
    // is not a std::string.
    std::map<std::string, int, std::less<>> index;
    std::vector<std::vector<int>> edges;
    std::vector<std::vector<std::string>> own_unknown;  // per node: its pointer calls, callees without frames
    std::vector<int> component;                        // per node
    std::vector<std::vector<int>> components;          // callees' components before their callers'
    // The search's tree: the caller each node was first reached from (-1
    // for a start), and the members of each component in the order the
    // search left them, tree children before their parents.
    std::vector<int> parent;
};

// Works in two passes: each name gets its node first, so a call to a function whose frame line
// comes later still finds it. A callee without a node becomes an unknown of the caller instead of
// an edge, and the report then says "at least".
void build_graph(const std::vector<Frame>& frames, Graph& graph, std::vector<std::string>& problems) {
    for (const Frame& frame : frames) {
        if (graph.index.contains(frame.name)) {
            problems.push_back("frame line for " + frame.name + " given twice; the first counts");
            continue;
        }
        graph.index.emplace(frame.name, static_cast<int>(graph.nodes.size()));
        graph.nodes.push_back(&frame);
    }
    graph.edges.resize(graph.nodes.size());
    graph.own_unknown.resize(graph.nodes.size());
    for (std::size_t n = 0; n < graph.nodes.size(); ++n) {
        const Frame& frame = *graph.nodes[n];
        if (frame.through_pointer) graph.own_unknown[n].push_back("call through pointer in " + frame.name);
        for (const std::string& callee : frame.callees) {
            auto found = graph.index.find(callee);
            if (found == graph.index.end()) {
                graph.own_unknown[n].push_back("no frame information for " + callee);
            } else {
                graph.edges[n].push_back(found->second);
            }
        }
    }
}

// Tarjan's components, without recursion (call chains can be long): each
// component is complete before any of its callers' components. The search
// begins at `entries` (the root and the handlers), so the tree inside a
// cycle follows the calls the program makes from there.
void find_components(Graph& graph, const std::vector<int>& entries) {
    const int count = static_cast<int>(graph.nodes.size());
    // -1 marks a node not yet visited. `low` is the smallest visiting number known to be reachable
    // from a node within the unfinished components; equal to the node's own number, it marks the
    // node where its component was entered.
    std::vector<int> order(count, -1);
    std::vector<int> low(count, 0);
    std::vector<bool> on_stack(count, false);
    // Nodes visited whose component is not complete yet. This is separate from `visits`, which
    // holds just the path from the start to the current node.
    std::vector<int> stack;
    graph.component.assign(count, -1);
    graph.parent.assign(count, -1);
    std::vector<int> finish(count, 0);
    int next_order = 0;
    int next_finish = 0;
    // Stands for one level of the recursion: the node and the next of its edges to follow.
    struct Visit {
        int node;
        std::size_t edge;
    };
    std::vector<int> starts = entries;
    // Adding each node as a start gives functions that no entry reaches a component too; nodes
    // already visited are skipped below.
    for (int node = 0; node < count; ++node) starts.push_back(node);
    for (int start : starts) {
        if (order[start] >= 0) continue;
        std::vector<Visit> visits{{start, 0}};
        order[start] = low[start] = next_order++;
        stack.push_back(start);
        on_stack[start] = true;
        while (!visits.empty()) {
            Visit& visit = visits.back();
            // The node is copied, and the edge advanced before a push, because visits.push_back
            // can move the elements and leave `visit` dangling.
            int node = visit.node;
            if (visit.edge < graph.edges[node].size()) {
                int callee = graph.edges[node][visit.edge++];
                if (order[callee] < 0) {
                    order[callee] = low[callee] = next_order++;
                    graph.parent[callee] = node;
                    stack.push_back(callee);
                    on_stack[callee] = true;
                    visits.push_back({callee, 0});
                } else if (on_stack[callee]) {
                    // Only a callee still on the stack can belong to the same component. One whose
                    // component is complete is left out, or two separate components would be
                    // joined.
                    low[node] = std::min(low[node], order[callee]);
                }
                continue;
            }
            finish[node] = next_finish++;
            // Take a and b that call each other: a gets number 0, b gets 1. b sees a on the stack,
            // so low[b] becomes 0 and b stays. Back at a, low and order are both 0, and the two
            // are popped as one component.
            if (low[node] == order[node]) {
                std::vector<int> members;
                int member;
                do {
                    member = stack.back();
                    stack.pop_back();
                    on_stack[member] = false;
                    graph.component[member] = static_cast<int>(graph.components.size());
                    members.push_back(member);
                } while (member != node);
                std::sort(members.begin(), members.end(), [&](int a, int b) { return finish[a] < finish[b]; });
                graph.components.push_back(std::move(members));
            }
            visits.pop_back();
            // Hands the result to the caller, as a return from recursion would. If the component
            // was just completed, low[node] is above the caller's own number and changes nothing.
            if (!visits.empty()) low[visits.back().node] = std::min(low[visits.back().node], low[node]);
        }
    }
}

// A component of one function is recursive only if the function calls itself. `members` must not
// be empty; find_components always puts at least one node in.
bool recursive(const Graph& graph, const std::vector<int>& members) {
    if (members.size() > 1) return true;
    const std::vector<int>& edges = graph.edges[members[0]];
    return std::find(edges.begin(), edges.end(), members[0]) != edges.end();
}

// Per node: the deepest figure and the callee it goes through (-1: none),
// and what is unknown below it. Within a cycle only the calls of the
// search's tree are followed: a path that visits each function of the
// cycle at most once, so the figure is one the program can reach.
struct Depths {
    // Bytes from the function's own frame down to the deepest callee, without what its own call or
    // interrupt entry pushes. 64 bits, as one frame may already have 65535 bytes and a chain adds
    // many.
    std::vector<std::int64_t> deepest;
    std::vector<int> next;
    std::vector<std::set<std::string>> unknown;
};

// One pass is enough, because callees' components come first and their figures are final when a
// caller needs them. Functions of one cycle can all reach each other, so they share one set of
// unknowns.
Depths measure_depths(const Graph& graph) {
    const std::size_t count = graph.nodes.size();
    Depths depths{std::vector<std::int64_t>(count, 0), std::vector<int>(count, -1), std::vector<std::set<std::string>>(count)};
    for (const std::vector<int>& members : graph.components) {
        std::set<std::string> unknown;
        bool cycle = recursive(graph, members);
        for (int node : members) {
            if (cycle) unknown.insert("recursion in " + graph.nodes[node]->name);
            unknown.insert(graph.own_unknown[node].begin(), graph.own_unknown[node].end());
            std::int64_t best = 0;
            for (int callee : graph.edges[node]) {
                bool within = graph.component[callee] == graph.component[node];
                // Inside a cycle only tree edges count. The members' order puts the tree child
                // first, so its depth is ready here. Skipping the other edges, a self-call among
                // them, also keeps `next` from ever forming a loop.
                if (within && graph.parent[callee] != node) continue;
                if (!within) unknown.insert(depths.unknown[callee].begin(), depths.unknown[callee].end());
                std::int64_t through = RETURN_ADDRESS_BYTES + depths.deepest[callee];
                // Strictly greater, so of equally deep callees the first named is the one shown in
                // the path.
                if (through > best) {
                    best = through;
                    depths.next[node] = callee;
                }
            }
            // A function with 10 bytes that calls one with 4 gets 10 + RETURN_ADDRESS_BYTES + 4.
            depths.deepest[node] = graph.nodes[node]->bytes + best;
        }
        // A second loop, since the set is complete only after the last member has been looked at.
        for (int node : members) depths.unknown[node] = unknown;
    }
    return depths;
}

FunctionCost cost_of(const Graph& graph, const Depths& depths, int node) {
    const Frame& frame = *graph.nodes[node];
    FunctionCost cost{frame.name, frame.bytes, depths.deepest[node], frame.interrupt, {}, {}};
    // The walk ends: `next` leads either to a component completed earlier or to a child in the
    // search's tree, never back. The limit below shortens the text only; `deepest` still covers
    // the whole chain.
    for (int step = node; step >= 0; step = depths.next[step]) {
        if (cost.path.size() == PATH_SHOWN) {
            cost.path.push_back("...");
            break;
        }
        cost.path.push_back(graph.nodes[step]->name);
    }
    cost.unknown.assign(depths.unknown[node].begin(), depths.unknown[node].end());
    return cost;
}

// Every node a root or a handler reaches.
std::vector<bool> reached_from(const Graph& graph, const std::vector<int>& starts) {
    std::vector<bool> reached(graph.nodes.size(), false);
    std::vector<int> work = starts;
    while (!work.empty()) {
        int node = work.back();
        work.pop_back();
        // A node can be pushed by several callers before its turn comes. This test makes it count
        // once and also ends the walk on cycles.
        if (reached[node]) continue;
        reached[node] = true;
        for (int callee : graph.edges[node]) work.push_back(callee);
    }
    return reached;
}

// Going through a set removes duplicates and sorts the list, so the report doesn't depend on the
// order in which handlers are added.
void add_unknown(StackUse& use, const std::set<std::string>& unknown) {
    std::set<std::string> all(use.unknown.begin(), use.unknown.end());
    all.insert(unknown.begin(), unknown.end());
    use.unknown.assign(all.begin(), all.end());
}

}  // namespace

// Adds three figures: the deepest path from the root, the deepest ordinary handler on top of it
// and the deepest XIRQ handler on top of both. With 100, 20 and 15 bytes the total is 135. Trouble
// with the input goes to `problems`; it doesn't stop the measurement.
StackUse measure_stack(const std::vector<Frame>& frames) {
    StackUse use;
    Graph graph;
    build_graph(frames, graph, use.problems);

    auto root = graph.index.find(START_NAME);
    int root_entry = 0;
    if (root == graph.index.end()) {
        root = graph.index.find(MAIN_NAME);
        // Without a frame line for the startup code, main is the root, and the return address
        // pushed by the call to it has to be added here.
        root_entry = RETURN_ADDRESS_BYTES;
    }
    int root_node = root == graph.index.end() ? -1 : root->second;
    std::vector<int> starts;
    if (root_node >= 0) starts.push_back(root_node);
    std::vector<int> handlers;
    for (int node = 0; node < static_cast<int>(graph.nodes.size()); ++node)
        if (graph.nodes[node]->interrupt && node != root_node) handlers.push_back(node);
    // The root goes first, so the tree inside a cycle that both reach follows the root's calls.
    starts.insert(starts.end(), handlers.begin(), handlers.end());
    find_components(graph, starts);
    Depths depths = measure_depths(graph);

    if (root != graph.index.end()) {
        use.known_root = true;
        use.root = root->first;
        use.root_depth = root_entry + depths.deepest[root->second];
        add_unknown(use, depths.unknown[root->second]);
    }
    for (int node : handlers) {
        // Any handler can be the one on top: what is unknown in each counts.
        add_unknown(use, depths.unknown[node]);
        std::int64_t depth = INTERRUPT_ENTRY_BYTES + depths.deepest[node];
        bool xirq = graph.nodes[node]->xirq;
        // The two kinds are kept apart because they can stack up: the mask that holds off ordinary
        // interrupts during a handler doesn't hold off XIRQ. Within a kind the deepest one counts,
        // not the sum.
        std::int64_t& deepest = xirq ? use.xirq_depth : use.handler_depth;
        if (depth > deepest) {
            deepest = depth;
            (xirq ? use.xirq : use.handler) = graph.nodes[node]->name;
        }
    }
    use.total = use.root_depth + use.handler_depth + use.xirq_depth;

    std::vector<bool> reached = reached_from(graph, starts);
    for (std::size_t n = 0; n < graph.nodes.size(); ++n) {
        // A library function is listed only if the root or a handler reaches it; the user's own
        // functions are listed even when nothing calls them.
        if (reached[n] || !graph.nodes[n]->library) use.functions.push_back(cost_of(graph, depths, static_cast<int>(n)));
    }
    // Deepest first, and by name among equals.
    std::stable_sort(use.functions.begin(), use.functions.end(), [](const FunctionCost& a, const FunctionCost& b) {
        return a.deepest != b.deepest ? a.deepest > b.deepest : a.name < b.name;
    });
    return use;
}

namespace {

// Shows the low 16 bits only, so an exclusive end of $10000 would come out as $0000. stack_lines
// prints the end of the variables only when there is room above it, which rules that out.
std::string hex4(std::uint32_t value) {
    constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string text = "$";
    for (int shift = 12; shift >= 0; shift -= 4) text += DIGITS[(value >> shift) & 0xF];
    return text;
}

std::string padded_left(std::string text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string padded_right(std::string text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Both ends belong to the range, so $4000-$FFFF is 49152 bytes.
std::uint32_t size_of(memory_map::Range range) { return static_cast<std::uint32_t>(range.last) - range.first + 1; }

// "ROM   1234 of 49152 bytes ($4000-$FFFF), 47918 free"; "over by" when
// the assembler's limits were not set for this map.
std::string area_line(std::string_view label, std::uint32_t used, memory_map::Range range) {
    std::uint32_t size = size_of(range);
    std::string line = padded_right(std::string(label), 6) + padded_left(std::to_string(used), 5) + " of " +
                       std::to_string(size) + " bytes (" + hex4(range.first) + "-" + hex4(range.last) + "), ";
    // The sizes are unsigned, so they are compared before subtracting; the wrong order would wrap
    // to a huge number.
    line += used <= size ? std::to_string(size - used) + " free" : "over by " + std::to_string(used - size);
    return line + "\n";
}

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += separator;
        text += item;
    }
    return text;
}

std::string stack_lines(const memory_map::Map& map, const MemoryUse& memory, const StackUse& stack) {
    if (!stack.known_root)
        return "stack unknown: no frame information for " + std::string(START_NAME) + " or " +
               std::string(MAIN_NAME) + "\n";
    // The room runs from the end of the variables to the last RAM byte: $0120 to $01FF is 224
    // bytes. Variables that fill the RAM or pass its end give 0 instead of a wrapped difference.
    std::uint32_t room = memory.variables_end <= map.ram.last ? map.ram.last - memory.variables_end + 1 : 0;
    std::int64_t total = stack.total;
    std::string text = "stack ";
    // Anything unknown can only add to the depth, so the total is then given as a lower bound.
    text += stack.unknown.empty() ? padded_left(std::to_string(total), 5) : "at least " + std::to_string(total);
    text += " of " + std::to_string(room) + " bytes";
    if (room > 0) text += " (" + hex4(memory.variables_end) + "-" + hex4(map.ram.last) + ")";
    if (total > room) text += ", over by " + std::to_string(total - room);
    if (!stack.unknown.empty()) text += "; unknown: " + joined(stack.unknown, ", ");
    text += "\n      deepest: " + stack.root + " " + std::to_string(stack.root_depth);
    if (!stack.handler.empty())
        text += ", then interrupt " + stack.handler + " " + std::to_string(stack.handler_depth) + " on top";
    if (!stack.xirq.empty()) text += ", then XIRQ " + stack.xirq + " " + std::to_string(stack.xirq_depth) + " on top";
    return text + "\n";
}

std::string function_lines(const StackUse& stack) {
    if (stack.functions.empty()) return "";
    // 8 is the length of the heading "function". The widths 7 and 9 below likewise match "  frame"
    // and "  deepest", so the numbers line up under their headings.
    std::size_t width = 8;
    for (const FunctionCost& cost : stack.functions) width = std::max(width, cost.name.size());
    std::string text = padded_right("function", width) + "  frame  deepest  path\n";
    for (const FunctionCost& cost : stack.functions) {
        text += padded_right(cost.name, width) + padded_left(std::to_string(cost.frame), 7) +
                padded_left(std::to_string(cost.deepest), 9) + "  " + joined(cost.path, " ");
        if (cost.interrupt) text += " (interrupt)";
        if (!cost.unknown.empty()) text += " (unknown: " + joined(cost.unknown, ", ") + ")";
        text += "\n";
    }
    return text;
}

}  // namespace

std::string format_report(const memory_map::Map& map, const MemoryUse& memory, const StackUse& stack) {
    std::string text = "memory map " + map.name + "\n";
    text += area_line("ROM", memory.rom, map.rom);
    text += area_line("RAM", memory.ram, map.ram);
    if (memory.elsewhere > 0) text += "other " + padded_left(std::to_string(memory.elsewhere), 5) + " bytes outside ROM and RAM\n";
    text += stack_lines(map, memory, stack);
    for (const std::string& problem : stack.problems) text += "warning: " + problem + "\n";
    return text + function_lines(stack);
}

namespace {

// Splits the assembler's output into its summary and the rest.
std::vector<Section> take_summary(std::string_view text, std::string& rest) {
    std::vector<Section> sections;
    while (!text.empty()) {
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        Section section;
        if (parse_section_line(line, section)) {
            sections.push_back(section);
        } else {
            // Lines that are not section lines keep their order and reach the user ahead of the
            // report. Each gets a line end, also a last line that had none.
            rest += std::string(line) + "\n";
        }
    }
    return sections;
}

void read_file_frames(const std::string& name, bool library, FrameSet& set) {
    std::string text;
    if (!host::read_file(name.c_str(), host::Mode::text, text)) {
        // An unreadable file becomes a warning in the report; the other files are still measured.
        set.problems.push_back("can't read `" + name + "' for its frame lines");
        return;
    }
    read_frames(text, name, library, set);
}

StackUse measure_build_stack(const BuildFiles& files) {
    FrameSet set;
    // Library files are read before the user's, and build_graph keeps the first frame line of a
    // name, so this order decides which one counts when both have it.
    for (const std::string& name : files.library) read_file_frames(name, true, set);
    for (const std::string& name : files.user) read_file_frames(name, false, set);
    // Done after the last file is read, because the vector's equate may stand in another file than
    // the handler's frame line.
    for (Frame& frame : set.frames)
        frame.xirq = std::find(set.xirq_handlers.begin(), set.xirq_handlers.end(), frame.name) != set.xirq_handlers.end();
    StackUse stack = measure_stack(set.frames);
    // Reading problems go ahead of those found while building the graph.
    stack.problems.insert(stack.problems.begin(), set.problems.begin(), set.problems.end());
    return stack;
}

}  // namespace

// Writes the assembler's captured output to standard output, with the section lines replaced by
// the report when assembly succeeded. `error` is set whenever the result is false.
bool print_size_report(host::File& captured, const BuildFiles& files, const memory_map::Map& map, bool assembled,
                       std::string& error) {
    std::string output;
    if (!read_captured(captured, output)) {
        error = "can't read the assembler's output back";
        return false;
    }
    host::File out = host::standard_output();
    // After a failed assembly the output is passed on as it came, so its messages still reach the
    // user, and no figures are worked out.
    std::string text = output;
    if (assembled) {
        std::string rest;
        std::vector<Section> sections = take_summary(output, rest);
        text = rest + format_report(map, measure_memory(sections, map), measure_build_stack(files));
    }
    if (!host::write(out, text)) {
        error = "can't write the size report";
        return false;
    }
    return true;
}

}  // namespace nobu::report

namespace nobu {

// True only when `captured` is open and ready for the assembler's output. False covers both no
// report wanted, which includes a dry run, and a temporary file that can't be made; only the
// latter is reported.
bool open_size_capture(host::File& captured) {
    if (!driver.size_report || driver.verbosity >= 2) return false;
    if (host::create_temporary(captured)) return true;
    report_error("can't make a temporary file for the size report: " + host::error_text());
    return false;
}

void print_sizes(host::File& captured, const StringList& files, bool assembled) {
    report::BuildFiles build;
    // The leading arguments mix options with files, such as the equates of -map. Options are
    // skipped and the files count as library.
    for (const std::string& item : driver.assembler_leading.items)
        if (!item.starts_with('-')) build.library.push_back(item);
    for (const std::string& name : files.items) {
        // Only the files listed in driver.assembler_files are the user's. The rest count as
        // library, so their functions are listed only when reached.
        if (contains(driver.assembler_files, name)) {
            build.user.push_back(name);
        } else {
            build.library.push_back(name);
        }
    }
    const memory_map::Map& map = driver.map_given ? driver.map : *memory_map::find_preset("default");
    std::string error;
    if (!report::print_size_report(captured, build, map, assembled, error)) report_error(error);
}

}  // namespace nobu
