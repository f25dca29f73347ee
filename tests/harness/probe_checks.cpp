/*
 * Checks the lifetimes of GDI objects and menus against a program's recorded calls. The two list
 * functions name what the probe has to record; the matching check then walks the records in the
 * order in which the calls began, keeping its state in local containers and gathering faults by
 * kind. Gathered faults become non-fatal expectations after the walk, so one run shows each kind
 * that occurred. Each check also returns what it saw, the creator calls of each paint or the names
 * of the loaded menus, for the caller to compare.
 */
#include "probe_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

namespace harness {

namespace {

// Argument counts of the creators whose calls Signature writes.
int ArgumentsOf(const std::string& function)
{
    if (function == "CreatePen")
        return 3;
    if (function == "CreateHatchBrush")
        return 2;
    // A creator without a case above is written with its first argument alone.
    return 1;
}

// Counts faults of one kind and keeps the first example, so that a fault repeated in every one
// of hundreds of paints fails once, with a count.
struct Fault {
    int count = 0;
    std::string first;
    void Add(const std::string& example)
    {
        if (count++ == 0)
            first = example;
    }
};

void ExpectNone(const Fault& fault, const char* what)
{
    EXPECT_EQ(fault.count, 0) << what << "; first: " << fault.first;
}

}  // namespace

std::string Signature(const std::string& function, const std::vector<UINT64>& args)
{
    std::ostringstream out;
    out << function << "(";
    // Integers were widened to 64 bits when recorded; the signed cast prints a recorded int of -1
    // as -1 and not as a huge number. A pen call reads like CreatePen(0, 1, 255).
    for (size_t i = 0; i < args.size(); ++i)
        out << (i ? ", " : "") << (INT64)args[i];
    out << ")";
    return out.str();
}

std::string Signature(const Call& call, int args)
{
    // `args` must not exceed kProbeMaxArgs, the size of the array copied from.
    return Signature(call.function, std::vector<UINT64>(call.args, call.args + args));
}

// `creators` should name only functions that return a new GDI object, because
// ExpectPaintObjectsFreed takes any function outside the four fixed ones for a creator.
std::vector<std::string> PaintObjectCalls(const std::vector<std::string>& creators)
{
    std::vector<std::string> functions = {"BeginPaint", "EndPaint", "SelectObject",
                                          "DeleteObject"};
    functions.insert(functions.end(), creators.begin(), creators.end());
    return functions;
}

// Replays the calls to track which objects exist and which DC holds them. `calls` must be in the
// order of their beginning and reach past the last deletion, or objects still alive at its end
// count as leaked.
std::vector<std::vector<std::string>> ExpectPaintObjectsFreed(const std::vector<Call>& calls,
                                                              bool restoredBeforeEndPaint)
{
    std::vector<std::vector<std::string>> paints;
    std::map<UINT64, size_t> created;  // object -> the paint that created it
    std::set<UINT64> deleted;
    std::map<UINT64, std::set<UINT64>> selected;  // DC -> objects of ours it holds
    Fault outsidePaint, twice, notOurs, whileSelected, laterPaint, heldAtEndPaint;
    for (const Call& call : calls) {
        std::ostringstream where;
        where << Signature(call, 1) << " in paint " << paints.size();
        if (call.function == "BeginPaint") {
            paints.emplace_back();
        } else if (call.function == "EndPaint") {
            if (restoredBeforeEndPaint && !selected[call.details[0]].empty())
                heldAtEndPaint.Add(where.str());
            selected.erase(call.details[0]);  // the DC is released with what it holds
        } else if (call.function == "SelectObject") {
            std::set<UINT64>& held = selected[call.args[0]];
            // SelectObject returns the object it replaced, which leaves the DC. Erasing comes
            // before inserting so that selecting the object already held keeps it in the set.
            held.erase(call.result);
            if (created.count(call.args[1]) && !deleted.count(call.args[1]))
                held.insert(call.args[1]);
        } else if (call.function == "DeleteObject") {
            UINT64 object = call.args[0];
            if (!created.count(object)) {
                notOurs.Add(where.str());
                continue;
            }
            // A second deletion is noted but still goes through the checks below.
            if (!deleted.insert(object).second)
                twice.Add(where.str());
            for (const auto& [dc, held] : selected)
                if (held.count(object))
                    whileSelected.Add(where.str());
            // The stored index is zero-based: an object of the first paint has index 0, and 0 + 1
            // equals the size 1 until the second BeginPaint makes it 2. Deleting after EndPaint
            // but before the next BeginPaint therefore passes.
            if (created[object] + 1 != paints.size())
                laterPaint.Add(where.str());
        } else if (call.function != "") {  // a creator
            // With no paint begun there is no list to add to, and size() - 1 would wrap around.
            // The object stays out of `created`, so deleting it later also counts as not ours.
            if (paints.empty()) {
                outsidePaint.Add(Signature(call, ArgumentsOf(call.function)));
                continue;
            }
            created[call.result] = paints.size() - 1;
            deleted.erase(call.result);  // a handle may be given again once freed
            paints.back().push_back(Signature(call, ArgumentsOf(call.function)));
        }
    }
    Fault leaked;
    for (const auto& [object, paint] : created)
        if (!deleted.count(object))
            leaked.Add("created in paint " + std::to_string(paint));
    ExpectNone(leaked, "objects never deleted");
    ExpectNone(twice, "objects deleted twice");
    ExpectNone(notOurs, "objects deleted that the program had not created");
    ExpectNone(whileSelected, "objects deleted while a DC held them");
    ExpectNone(laterPaint, "objects deleted in a later paint than their own");
    ExpectNone(outsidePaint, "objects created outside painting");
    if (restoredBeforeEndPaint)
        ExpectNone(heldAtEndPaint, "DCs released with objects of the program still in them");
    return paints;
}

std::vector<std::string> PopupMenuCalls()
{
    return {"LoadMenuW", "GetSubMenu", "TrackPopupMenu", "DestroyMenu"};
}

// Follows each loaded menu through its sub-menu, its display and its destruction, matching calls
// by handle. The returned names are in load order.
std::vector<std::wstring> ExpectMenusDestroyedAfterUse(const std::vector<Call>& calls)
{
    std::vector<std::wstring> names;
    std::vector<const Call*> loads;
    for (const Call& call : calls)
        if (call.function == "LoadMenuW") {
            // A failed load is reported here but still kept, so that `names` has an entry for each
            // load.
            EXPECT_NE(call.result, 0u) << "LoadMenuW of " << testing::PrintToString(call.text);
            loads.push_back(&call);
            names.push_back(call.text);
        }
    Fault notShown, notOnce, tooEarly, heldTooLong, notLoaded;
    for (size_t i = 0; i < loads.size(); ++i) {
        const Call& load = *loads[i];
        std::string which = "menu " + std::to_string(i);
        const Call* sub = nullptr;
        const Call* track = nullptr;
        std::vector<const Call*> destroys;
        for (const Call& call : calls) {
            // Earlier calls may concern a previous menu that had the same handle value.
            if (call.entered < load.entered)
                continue;
            if (call.function == "GetSubMenu" && call.args[0] == load.result && sub == nullptr)
                sub = &call;
            // Needs the sub-menu found first, since the pop-up is shown by the handle that
            // GetSubMenu returned.
            if (call.function == "TrackPopupMenu" && sub != nullptr &&
                call.args[0] == sub->result && track == nullptr)
                track = &call;
            if (call.function == "DestroyMenu" && call.args[0] == load.result)
                destroys.push_back(&call);
        }
        // Argument 1 of GetSubMenu is the position, 0 being the first sub-menu. The later checks
        // need `track`, so they are skipped for this menu.
        if (sub == nullptr || sub->args[1] != 0 || track == nullptr) {
            notShown.Add(which);
            continue;
        }
        if (destroys.size() != 1) {
            notOnce.Add(which + ", destroyed " + std::to_string(destroys.size()) + " times");
            continue;
        }
        // TrackPopupMenu has to return before DestroyMenu begins: returned at 8 and destroyed at 9
        // passes, destroyed at 7 fails. A call still running has returned 0 and fails too.
        if (!track->Before(*destroys[0]))
            tooEarly.Add(which);
        // Destroyed before the next menu was loaded: none is held between two right clicks.
        if (i + 1 < loads.size() && destroys[0]->entered > loads[i + 1]->entered)
            heldTooLong.Add(which);
    }
    // The loop above starts from loads, so a destroyed handle that matches none of them shows up
    // only here.
    for (const Call& call : calls)
        if (call.function == "DestroyMenu") {
            bool loaded = false;
            for (const Call* load : loads)
                loaded = loaded || load->result == call.args[0];
            if (!loaded)
                notLoaded.Add(Signature(call, 1));
        }
    ExpectNone(notShown, "menus whose sub-menu 0 was not shown");
    ExpectNone(notOnce, "menus not destroyed exactly once");
    ExpectNone(tooEarly, "menus destroyed before their pop-up menu closed");
    ExpectNone(heldTooLong, "menus still held when the next one was loaded");
    ExpectNone(notLoaded, "menus destroyed that the program had not loaded");
    return names;
}

}  // namespace harness
