// The editor. It runs in a script world of its own, which the page and whatever a peer puts there cannot reach.
"use strict";

var scrivel = (() => {
    const area = document.getElementById("editorArea");

    const DROPPED = "script, style, link, meta, base, iframe, object, embed, svg, math, template, noscript";
    const KEPT_TAGS = new Set(("a b blockquote br code div em font h1 h2 h3 h4 h5 h6 hr i img li ol p pre s span " +
                               "strike strong sub sup table tbody td tfoot th thead tr u ul").split(" "));
    const KEPT_ATTRIBUTES = {
        href: /^https?:/i,
        src: /^data:image\//i,
        style: /^(?!.*url\()/is,
        ...Object.fromEntries("align alt color colspan face height rowspan size width".split(" ").map(n => [n, /^/])),
    };

    // The parser's document is inert: nothing in it runs or loads.
    function cleaned(html) {
        const body = new DOMParser().parseFromString("<body>" + html, "text/html").body;
        body.querySelectorAll(DROPPED).forEach(element => element.remove());
        for (const element of body.querySelectorAll("*")) {
            if (!KEPT_TAGS.has(element.localName)) {
                element.replaceWith(...element.childNodes);
                continue;
            }
            for (const {name, value} of [...element.attributes]) {
                if (!Object.keys(KEPT_ATTRIBUTES).includes(name) || !KEPT_ATTRIBUTES[name].test(value))
                    element.removeAttribute(name);
            }
        }
        return body.childNodes;
    }

    // The caret's place as a count of characters, which outlives a change of content.
    function caretOffset() {
        const selection = getSelection();
        if (!area.contains(selection.focusNode))
            return null;
        const before = new Range();
        before.setStart(area, 0);
        before.setEnd(selection.focusNode, selection.focusOffset);
        return before.toString().length;
    }

    function placeCaret(offset) {
        const texts = document.createTreeWalker(area, NodeFilter.SHOW_TEXT);
        while (texts.nextNode()) {
            if (offset <= texts.currentNode.length)
                return getSelection().collapse(texts.currentNode, offset);
            offset -= texts.currentNode.length;
        }
        getSelection().collapse(area, area.childNodes.length);
    }

    // Pasted markup is cleaned as a peer's text is: a form, a control or a picture from the web would otherwise stay
    // on its author's page alone, while the class is shown something else.
    area.addEventListener("paste", event => {
        const html = event.clipboardData && event.clipboardData.getData("text/html");
        if (!html)
            return;
        event.preventDefault();
        const holder = document.createElement("div");
        holder.append(...cleaned(html));
        document.execCommand("insertHTML", false, holder.innerHTML);
    });

    // What an input method holds before the writer picks a character, such as the letters of a Chinese syllable, is
    // no text yet: the class is shown the content only once it has been committed.
    let isComposing = false;
    area.addEventListener("compositionstart", () => isComposing = true);
    area.addEventListener("compositionend", () => isComposing = false);

    return {
        getData: () => isComposing ? null : area.innerHTML,

        // Returns the content as the editor has taken it.
        setData(html) {
            const caret = caretOffset();
            // Replaced, the syllables are gone, and the page says nothing of it.
            isComposing = false;
            area.replaceChildren(...cleaned(html));
            if (caret !== null)
                placeCaret(caret);
            return area.innerHTML;
        },

        format(command) {
            area.focus();
            document.execCommand(command);
        },
    };
})();
