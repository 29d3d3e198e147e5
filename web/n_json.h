#pragma once

#include "platform/value.h"

namespace dashboard {

/// Writes a compact JSON text in the order of the calls. It checks no nesting. A null text is written "", a null
/// number 0.
class n_json {
public:
    /// Begins a document.
    void of_reset() { is_b = "{"; }
    /// Ends the document and answers it.
    QString of_done() { return is_b += '}'; }

    void of_key(const QString& key, const Text& val) { member(key, quoted(val)); }
    void of_key(const QString& key, const Number& val) { member(key, val.value_or(0).to_string()); }
    void of_key_bool(const QString& key, bool b) { member(key, b ? "true" : "false"); }

    void of_obj_start(const QString& key) { member(key, "{"); }
    void of_obj_end() { is_b += '}'; }

    void of_arr_start(const QString& key) { member(key, "["); }
    void of_arr_val(const Text& val) { element(quoted(val)); }
    void of_arr_val(const Number& val) { element(val.value_or(0).to_string()); }
    void of_arr_obj_start() { element("{"); }
    void of_arr_obj_end() { is_b += '}'; }
    void of_arr_end() { is_b += ']'; }

    /// Writes a comma unless an object or array has just been opened.
    void _comma();
    /// Line breaks and tabs become blanks, and other control characters \u00XX.
    static QString of_escape(const Text& as_source);
    static Text of_replace(Text as_source, const QString& as_find, const QString& as_replace);

private:
    static QString quoted(const Text& text) { return '"' + of_escape(text) + '"'; }
    void member(const QString& key, const QString& json) { element(quoted(key) + ':' + json); }
    void element(const QString& json);

    QString is_b;
};

/// The text between `"key":"` and the next quote, as it stands there; empty when there is none.
Text f_getjsonstr(const Text& as_json, const Text& as_key);

} // namespace dashboard
