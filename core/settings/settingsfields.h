#pragma once
// SETTINGS_FIELDS: the visitor that lists a record's (key, field) pairs for the settings
// store, from the fields' names alone. Every key of a settings record is its field's name,
// so a name is written once, and a key cannot drift from the field it stands for:
//     SETTINGS_FIELDS(Radius, PointCount)
// is the visitor [](auto &r, auto f) { f("Radius", r.Radius); f("PointCount", r.PointCount); }
// that ReadSettingsRecord and WriteSettingsRecord walk, in the file's key order.

// One call of `macro` for each further argument. Each rescan of the text takes one more
// argument, and DORWEN_EXPAND rescans it 4 x 4 x 4 times: 64 fields, more than any
// settings record has.
#define DORWEN_PARENS ()
#define DORWEN_EXPAND(...) DORWEN_EXPAND16(DORWEN_EXPAND16(DORWEN_EXPAND16(DORWEN_EXPAND16(__VA_ARGS__))))
#define DORWEN_EXPAND16(...) DORWEN_EXPAND4(DORWEN_EXPAND4(DORWEN_EXPAND4(DORWEN_EXPAND4(__VA_ARGS__))))
#define DORWEN_EXPAND4(...) DORWEN_EXPAND1(DORWEN_EXPAND1(DORWEN_EXPAND1(DORWEN_EXPAND1(__VA_ARGS__))))
#define DORWEN_EXPAND1(...) __VA_ARGS__
#define DORWEN_FOR_EACH(macro, ...) __VA_OPT__(DORWEN_EXPAND(DORWEN_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define DORWEN_FOR_EACH_STEP(macro, first, ...)                                                              \
    macro(first) __VA_OPT__(DORWEN_FOR_EACH_AGAIN DORWEN_PARENS(macro, __VA_ARGS__))
#define DORWEN_FOR_EACH_AGAIN() DORWEN_FOR_EACH_STEP

#define DORWEN_SETTINGS_FIELD(name) f(#name, r.name);
#define SETTINGS_FIELDS(...) [](auto &r, auto f) { DORWEN_FOR_EACH(DORWEN_SETTINGS_FIELD, __VA_ARGS__) }
