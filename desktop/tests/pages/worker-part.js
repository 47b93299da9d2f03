export const greeting = "모듈";
