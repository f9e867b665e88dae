/*
 * Streams a banner out as its text arrives, one input line at a time. The constructor prepares the
 * request once with api::prepare and builds either a FIGlet typesetter or a CellStacker with its
 * FaceLines. Each add() turns one line into rows and hands them to the sink as soon as they are
 * ready. finish() then gives the rows the CellStacker held back; FIGlet rows are all given from
 * add(), so finish() has nothing to give for them. A failed preparation is kept in State and
 * returned by every later call, and anything thrown while drawing becomes an Error through
 * api::guarded.
 */
#include "kavelo/stacker.h"

#include "api/convert.h"
#include "api/render.h"

namespace kavelo {

// The request prepared once, and what places its lines as they come.
struct Stacker::State {
    State(Engine::State &engineState, const Request &request, Sink rowSink)
        : prepared(api::prepare(engineState, request)), sink(std::move(rowSink))
    {
        // When preparing fails, nothing else is built, and add() and finish() return the kept
        // error.
        if (!prepared)
            return;
        if (prepared->figlet) {
            typesetter.emplace(*prepared->figlet, prepared->figletSettings);
            return;
        }
        stacker.emplace(*prepared);
        faces.emplace(engineState, *prepared);
    }

    void give(const std::vector<Row> &rows)
    {
        // Empty batches are dropped, so the sink is only ever called with at least one row.
        if (!rows.empty())
            sink(rows);
    }

    Result<api::Prepared> prepared;
    Sink sink;
    std::optional<api::CellStacker> stacker;
    std::optional<api::FaceLines> faces;
    std::optional<FigTypesetter> typesetter;
    bool first = true;
};

Stacker::Stacker(Engine &engine, Request request, Sink sink)
{
    // If building the state throws, state stays null, and add() and finish() report an Internal
    // error in place of the exception.
    const std::optional<Error> failed =
        api::guarded([&] { state = std::make_unique<State>(*engine.state, request, std::move(sink)); });
    if (failed)
        state.reset();
}

Stacker::~Stacker() = default;

Result<void> Stacker::add(const std::string &line)
{
    if (!state)
        return Error{Status::Internal, "the stacker could not be made."};
    if (!state->prepared)
        return state->prepared.error();
    const std::optional<Error> failed = api::guarded([&] {
        const QString text = api::qstring(line);
        if (state->typesetter) {
            // A line given alone is a line of input: it ends in a line feed.
            for (api::MadeLine &made : api::figletLines(*state->typesetter, *state->prepared, text, true)) {
                // Every FIGlet line but the first is preceded by figletGap default-made rows: with
                // a gap of 1, the second line gives one empty Row and then its own rows.
                std::vector<Row> rows(state->first ? 0 : std::size_t(state->prepared->figletGap));
                state->first = false;
                for (Row &row : made.rows)
                    rows.push_back(std::move(row));
                state->give(rows);
            }
            return;
        }
        bool alone = false;
        // alone is false, so lines are placed as they come and never as a lone banner; the flag it
        // returns is not read.
        for (api::MadeLine &made : state->faces->lines(text, false, alone))
            state->give(state->stacker->add(std::move(made)));
    });
    if (failed)
        return *failed;
    return {};
}

Result<void> Stacker::finish()
{
    if (!state)
        return Error{Status::Internal, "the stacker could not be made."};
    if (!state->prepared)
        return state->prepared.error();
    if (!state->stacker)
        return {};
    const std::optional<Error> failed = api::guarded([&] { state->give(state->stacker->finish()); });
    if (failed)
        return *failed;
    return {};
}

} // namespace kavelo
