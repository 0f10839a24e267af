// Parses Mermaid diagrams with Mermaid's own parser, the one that draws them,
// and reports each that does not draw what its text means:
//   node check-diagrams.mjs PATH...
// A folder is searched for Markdown files (build output and packages left
// out), whose ```mermaid blocks are checked; any other file is one diagram.
// Exit status 1 when any diagram is reported, with FILE:LINE: and why.
//
// A parse error is the plain fault. The quieter one is a label that the
// parser ends early: "A --> B: one; two" ends the transition at the ";" and
// draws each later word as a state of its own, which nothing leads to. So
// every state must be reached by a transition (the start excepted), every
// node of a flowchart must be at one end of an edge, and every participant
// of a sequence must send or receive a message.

import { readFileSync, readdirSync, statSync } from "node:fs";
import { join, relative } from "node:path";

import { JSDOM } from "jsdom";

// Mermaid cleans labels through DOMPurify, which needs a window even to parse.
const dom = new JSDOM("<!DOCTYPE html><body></body>");
globalThis.window = dom.window;
globalThis.document = dom.window.document;
const { default: mermaid } = await import("mermaid");
mermaid.initialize({ startOnLoad: false });

const skippedFolders = new Set([".git", "build", "dist", "node_modules"]);

function markdownFiles(folder) {
    return readdirSync(folder, { withFileTypes: true })
        .sort((a, b) => (a.name < b.name ? -1 : 1))
        .flatMap((entry) => {
            const path = join(folder, entry.name);
            if (entry.isDirectory())
                return skippedFolders.has(entry.name) ? [] : markdownFiles(path);
            return entry.name.endsWith(".md") ? [path] : [];
        });
}

// The ```mermaid blocks of a Markdown text, with the line each starts on.
function blocksOf(text) {
    const blocks = [];
    let block = null;
    text.split("\n").forEach((line, index) => {
        if (block === null && /^```mermaid\s*$/.test(line)) {
            block = { line: index + 2, lines: [] };
        } else if (block !== null && /^```\s*$/.test(line)) {
            blocks.push({ line: block.line, text: block.lines.join("\n") + "\n" });
            block = null;
        } else if (block !== null) {
            block.lines.push(line);
        }
    });
    return blocks;
}

function stateProblems(db) {
    const reached = new Set(db.getRelations().map((relation) => relation.id2));
    return [...db.getStates().keys()]
        .filter((state) => !state.endsWith("_start") && !reached.has(state))
        .map((state) => `state "${state}" is reached by no transition (a label cut short?)`);
}

function flowchartProblems(db) {
    const linked = new Set(db.getEdges().flatMap((edge) => [edge.start, edge.end]));
    const subgraphs = new Set(db.getSubGraphs().map((subgraph) => subgraph.id));
    return [...db.getVertices().keys()]
        .filter((node) => !linked.has(node) && !subgraphs.has(node))
        .map((node) => `node "${node}" is at the end of no edge (a label cut short?)`);
}

function sequenceProblems(db) {
    const speaking = new Set(db.getMessages().flatMap((message) => [message.from, message.to]));
    return [...db.getActors().keys()]
        .filter((actor) => !speaking.has(actor))
        .map((actor) => `participant "${actor}" sends and receives nothing`);
}

const problemsOfType = {
    stateDiagram: stateProblems,
    "flowchart-v2": flowchartProblems,
    flowchart: flowchartProblems,
    sequence: sequenceProblems,
};

async function problemsOf(text) {
    try {
        await mermaid.parse(text);
        const diagram = await mermaid.mermaidAPI.getDiagramFromText(text);
        const check = problemsOfType[diagram.type];
        return check ? check(diagram.db) : [];
    } catch (error) {
        return [String(error.message ?? error).split("\n").slice(0, 3).join(" ")];
    }
}

let diagrams = 0;
let faulty = 0;
for (const argument of process.argv.slice(2)) {
    // Files found in a folder are named from it, those named as they were.
    const inFolder = statSync(argument).isDirectory();
    for (const file of inFolder ? markdownFiles(argument) : [argument]) {
        const name = inFolder ? relative(argument, file) : file;
        const text = readFileSync(file, "utf8");
        const blocks = file.endsWith(".md") ? blocksOf(text) : [{ line: 1, text }];
        for (const block of blocks) {
            ++diagrams;
            const problems = await problemsOf(block.text);
            if (problems.length > 0)
                ++faulty;
            for (const problem of problems)
                console.log(`${name}:${block.line}: ${problem}`);
        }
    }
}
console.log(`${diagrams} diagrams checked, ${faulty} faulty`);
process.exit(faulty > 0 ? 1 : 0);
