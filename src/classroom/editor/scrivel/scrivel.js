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

    // Whether a place in a text lies between characters as the reader sees them. Only the places beside a change are
    // asked about: going through every character of a long text at each classmate's key would hold up the page.
    const characters = new Intl.Segmenter(undefined, {granularity: "grapheme"});
    function betweenCharacters(text, segments, at) {
        return at <= 0 || at >= text.length || segments.containing(at).index === at;
    }

    // The one stretch in which two versions differ: from start to end in the first, text in the second. Its ends lie
    // between characters as the reader sees them, in both versions. An emoji is two units of the text, a flag two
    // letters, a thumb with a skin tone or a family several emoji joined, a letter with its accent two: many of them
    // share their first part, and a stretch taken to begin or end inside one would join one writer's part with
    // another's into a character that neither wrote.
    function difference(first, second) {
        const inFirst = characters.segment(first);
        const inSecond = characters.segment(second);
        const between = (inOne, inOther) =>
            betweenCharacters(first, inFirst, inOne) && betweenCharacters(second, inSecond, inOther);
        let start = 0;
        while (start < first.length && start < second.length && first[start] === second[start])
            ++start;
        while (start > 0 && !between(start, start))
            --start;
        let tail = 0;
        while (tail < first.length - start && tail < second.length - start &&
               first[first.length - 1 - tail] === second[second.length - 1 - tail])
            ++tail;
        while (tail > 0 && !between(first.length - tail, second.length - tail))
            --tail;
        return {start, end: first.length - tail, text: second.slice(start, second.length - tail)};
    }

    // Both changes made to one text, when they touch different stretches of it.
    function merged(base, ours, theirs) {
        const [first, second] = ours.start <= theirs.start ? [ours, theirs] : [theirs, ours];
        if (first.end > second.start)
            return null;
        return base.slice(0, first.start) + first.text + base.slice(first.end, second.start) + second.text +
               base.slice(second.end);
    }

    // A classmate's change before the caret moves the writer's place with the text around it.
    function movedCaret(offset, before, after) {
        const change = difference(before, after);
        if (offset <= change.start)
            return offset;
        if (offset >= change.end)
            return offset + after.length - before.length;
        return change.start + change.text.length;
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
    function insertCleaned(event, html) {
        event.preventDefault();
        const holder = document.createElement("div");
        holder.append(...cleaned(html));
        document.execCommand("insertHTML", false, holder.innerHTML);
    }
    area.addEventListener("paste", event => {
        const html = event.clipboardData && event.clipboardData.getData("text/html");
        if (html)
            insertCleaned(event, html);
    });

    // So is markup dropped from another program. Text dragged within the notes is left to the page, which moves it
    // rather than copying it. The end of such a drag is told to the words that it started from, which a classmate's
    // text may have taken out of the notes meanwhile; a drop within the notes ends it too.
    let dragsOwnText = false;
    area.addEventListener("dragstart", event => {
        dragsOwnText = true;
        event.target.addEventListener("dragend", () => dragsOwnText = false, {once: true});
    });
    area.addEventListener("drop", event => {
        const html = event.dataTransfer && event.dataTransfer.getData("text/html");
        const own = dragsOwnText;
        dragsOwnText = false;
        if (own || !html)
            return;
        const at = document.caretRangeFromPoint(event.clientX, event.clientY);
        if (at) {
            getSelection().removeAllRanges();
            getSelection().addRange(at);
        }
        insertCleaned(event, html);
    });

    // What an input method holds before the writer picks a character, such as the letters of a Chinese syllable, is
    // no text yet: the class is shown the content only once it has been committed.
    let isComposing = false;
    let taken = "";
    area.addEventListener("compositionstart", () => isComposing = true);
    area.addEventListener("compositionend", () => isComposing = false);

    return {
        getData: () => isComposing ? null : area.innerHTML,

        // Takes a classmate's text. What was typed here since the program last saw the page, its shared text, has
        // reached nobody yet: it is kept on top of the classmate's, unless both changed the same stretch. Returns the
        // classmate's text as the editor has taken it, so that what is kept is then shared as an edit of this page.
        setData(html, shared = taken) {
            const caret = caretOffset();
            const textBefore = area.textContent;
            // Syllables that an input method holds are no text yet; replaced, they are gone, and the page says
            // nothing of it.
            const ours = isComposing ? shared : area.innerHTML;
            isComposing = false;
            area.replaceChildren(...cleaned(html));
            taken = area.innerHTML;
            // Keys that the classmate's text holds already are not typed twice.
            if (ours !== shared && ours !== taken) {
                const both = merged(shared, difference(shared, ours), difference(shared, taken));
                if (both !== null)
                    area.replaceChildren(...cleaned(both));
            }
            if (caret !== null)
                placeCaret(movedCaret(caret, textBefore, area.textContent));
            return taken;
        },

        format(command) {
            area.focus();
            document.execCommand(command);
        },
    };
})();
